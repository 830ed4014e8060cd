/*
 * Creates the board's bands, target, six number panels and closing line as children, then places
 * them all in Disponi. Disponi uses fixed main-window coordinates, scaled by scala_ and shifted by
 * origine_. Riscala and SoloObiettivo change that state and lay the board out again. A widget put
 * beside the target through AccantoAllObiettivo is re-placed after each layout, because each
 * layout restores the target's full width. Fonts get scaled pixel sizes, and AdattaCaratteri then
 * shrinks any that do not fit their box.
 */
#include "Tabellone.h"

#include <algorithm>
#include <utility>

#include <QFrame>
#include <QLabel>
#include <QRect>

#include "Carattere.h"
#include "Pannello.h"

TTabellone::TTabellone(qreal scala, QPoint origine, QWidget* genitore)
    : QWidget(genitore), scala_(scala), origine_(origine)
{
    // The face must be registered before any Tahoma() call made by Disponi.
    RegistraTahoma();
    auto fascia = [&](const char* nome, const QString& testo) {
        auto* label = new QLabel(testo, this);
        label->setObjectName(QString::fromLatin1(nome));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setAutoFillBackground(true);
        ImpostaColori(*label, Qt::black, Qt::white);
        return label;
    };
    Label1 = fascia("Label1", QStringLiteral("Obiettivo da raggiungere"));

    PanelTarget = new TPannello(0, this);
    PanelTarget->setObjectName(QStringLiteral("PanelTarget"));
    ImpostaColori(*PanelTarget, verde, testoSuVerde);
    PanelTarget->setAccessibleName(QStringLiteral("Obiettivo"));

    Label2 = fascia("Label2", QStringLiteral("Numeri da combinare con le quattro operazioni"));

    // Panel p, tagged 1 … 6, is kept at LNum[p - 1], which numero() reads.
    for (int p = 1; p <= 6; ++p) {
        auto* pannello = new TPannello(p, this);
        pannello->setObjectName(QStringLiteral("LNum%1").arg(p));
        pannello->setAccessibleName(QStringLiteral("Numero %1").arg(p));
        LNum[static_cast<std::size_t>(p - 1)] = pannello;
    }

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAutoFillBackground(true);
    ImpostaColori(*Shape1, Qt::black, Qt::black);

    // Disponi runs only once every child exists, since it places each of them.
    Disponi();
}

void TTabellone::Disponi()
{
    const qreal scala = scala_;
    const QPoint origine = origine_;
    // The main window's places, from the board's first band.
    auto posto = [&](int sinistra, int alto, int larga, int altezza) {
        return QRect(origine.x() + qRound(sinistra * scala), origine.y() + qRound(alto * scala),
                     qRound(larga * scala), qRound(altezza * scala));
    };
    auto pixel = [&](int pixel) { return qRound(pixel * scala); };

    // The two bands are 497 × 25, at heights 0 and 108.
    for (auto [label, alto] : {std::pair{Label1, 0}, std::pair{Label2, 108}}) {
        label->setGeometry(posto(0, alto, 497, 25));
        label->setFont(Tahoma(pixel(19)));
    }
    PanelTarget->setGeometry(posto(0, 28, 497, 78));
    PanelTarget->setFont(Tahoma(pixel(67), true));
    for (int p = 1; p <= 6; ++p) {
        TPannello& pannello = numero(p);
        // The panels are 77 wide, one every 84, leaving 7-pixel gaps. The sixth ends at 420 + 77 =
        // 497, flush with the bands.
        pannello.setGeometry(posto(84 * (p - 1), 136, 77, 41));
        pannello.setFont(Tahoma(pixel(27), true));
    }
    // The line sits under the numbers at 184, or at 108, where the numbers' band would begin, when
    // only the target is shown.
    Shape1->setGeometry(posto(0, soloObiettivo_ ? 108 : 184, 497, 1));

    // This comes after every setGeometry, because CarattereCheSta fits each text to its control's
    // current size.
    AdattaCaratteri();
    // The target was just given its full width again, so Affianca must shrink it once more for the
    // widget beside it.
    if (accanto_ != nullptr)
        Affianca();
    // The width is the line's right end plus origine.x once more, a margin on the right as wide as
    // the one on the left. For example, origine (10, 20) at scala 1 gives 517 × 205.
    setFixedSize(Shape1->geometry().right() + 1 + origine.x(), Shape1->geometry().bottom() + 1);
}

void TTabellone::SoloObiettivo()
{
    soloObiettivo_ = true;
    Label2->hide();
    for (auto* pannello : LNum)
        pannello->hide();
    Disponi();
}

void TTabellone::Riscala(qreal scala)
{
    // An unchanged scale skips a full layout.
    if (scala == scala_)
        return;
    scala_ = scala;
    Disponi();
}

void TTabellone::AdattaCaratteri()
{
    auto adatta = [](QWidget& controllo, const QString& testo, int allineamento) {
        controllo.setFont(CarattereCheSta(controllo.font(), testo, controllo.size(), allineamento));
    };
    for (auto* label : {Label1, Label2})
        adatta(*label, label->text(), Qt::AlignHCenter | Qt::AlignTop);
    // The target is fitted to "999" and the numbers to "100", so a face chosen once holds every
    // value the panels show.
    adatta(*PanelTarget, QStringLiteral("999"), Qt::AlignCenter);
    for (auto* pannello : LNum)
        adatta(*pannello, QStringLiteral("100"), Qt::AlignCenter);
}

void TTabellone::MostraObiettivo(std::optional<std::int32_t> obiettivo)
{
    PanelTarget->setText(obiettivo ? QString::number(*obiettivo) : QStringLiteral("?"));
}

void TTabellone::MostraNumero(int p, std::optional<std::int32_t> valore, bool usato)
{
    TPannello& pannello = numero(p);
    pannello.setText(valore ? QString::number(*valore) : QStringLiteral("?"));
    // A panel that is not used goes back to the board's own button colours.
    if (usato)
        ImpostaColori(pannello, giallo, testoSuGiallo);
    else
        ImpostaColori(pannello, palette().color(QPalette::Button), palette().color(QPalette::WindowText));
}

void TTabellone::AccantoAllObiettivo(QWidget& controllo)
{
    accanto_ = &controllo;
    // Reparenting hides a widget, hence the show. The board then owns the widget and moves it
    // along with itself.
    controllo.setParent(this);
    Affianca();
    controllo.show();
}

void TTabellone::Affianca()
{
    const QRect obiettivo = PanelTarget->geometry();
    const int spazio = qRound(6 * scala_);
    // The widget never becomes narrower than its minimum width.
    const int larga = std::max(accanto_->minimumWidth(), accanto_->sizeHint().width());
    accanto_->setGeometry(obiettivo.right() + 1 - larga, obiettivo.top(), larga, obiettivo.height());
    // For example, a target 497 wide at scala 1 and a widget 100 wide put the widget at x 397 …
    // 496, and the target shrinks to 497 − 106 = 391.
    PanelTarget->setGeometry(obiettivo.adjusted(0, 0, -larga - spazio, 0));
    // The narrower target gets a face that fits it again.
    PanelTarget->setFont(CarattereCheSta(PanelTarget->font(), QStringLiteral("999"), PanelTarget->size(), Qt::AlignCenter));
}
