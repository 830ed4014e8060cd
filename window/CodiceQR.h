#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class QPaintEvent;

// A text as a QR code, for a phone's camera: black modules on white with the quiet zone
// around them, drawn as large as the widget lets in whole pixels per module.
class TCodiceQR : public QWidget {
    Q_OBJECT

public:
    explicit TCodiceQR(QWidget* genitore);

    // Empty: nothing drawn.
    void Mostra(const QString& testo);
    const QString& testo() const { return testo_; }
    // One pixel per module, quiet zone included; a null image when the text cannot be encoded.
    const QImage& moduli() const { return moduli_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QString testo_;
    QImage moduli_;
};
