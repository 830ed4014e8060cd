#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QStyle>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class TTurno;

// The end of a round for anyone to read: one large coloured banner, with a sign at its
// left, saying how it ended
// (exact, how far and the points, time up, abandoned, and why an answer earns nothing),
// then the player's answer and the best answer's steps, revealed as the round allows.
// None of the solver's own report: that belongs to the main window and the terminal.
class TEsitoAllenamento : public QWidget {
    Q_OBJECT

public:
    explicit TEsitoAllenamento(QWidget* genitore);

    // Empty until the round is over.
    void Mostra(const TTurno& turno);

    // The banner scala times its own size; scala >= 1.
    void Scala(qreal scala);

    // The text below the banner, where the focus rests once a round is over.
    QWidget& testo() const;

private:
    QLabel* LBanner = nullptr;
    QLabel* LSegno = nullptr;  // the banner's sign, never its colour alone
    std::optional<QStyle::StandardPixmap> segno_;
    int lato_ = 0;  // the sign's side, in pixels
    QPlainTextEdit* MEsito = nullptr;
};

