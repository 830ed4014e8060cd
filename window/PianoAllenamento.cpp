#include "PianoAllenamento.h"

#include <algorithm>

#include <QBoxLayout>
#include <QEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>

#include "BarraTempo.h"
#include "EsitoAllenamento.h"
#include "ScelteAllenamento.h"
#include "Tabellone.h"
#include "TavolaTessere.h"

namespace {

// Halvings of the range of scales tried: the board's size within a few pixels.
constexpr int tentativi = 8;
// The board at its own size is this wide and high, bands and target included.
constexpr qreal larghezzaTabellone = 497;
constexpr qreal altezzaTabellone = 185;

} // namespace

TPianoAllenamento::TPianoAllenamento(QWidget& finestra, TScelteAllenamento& scelte, TTabellone& tabellone,
                                     TBarraTempo& tempo, TTavolaTessere& tavola, TEsitoAllenamento& esito,
                                     QLayout* resto)
    : TPianoAllenamento(finestra, static_cast<QWidget&>(scelte), tabellone, tempo, tavola, resto)
{
    esito_ = &esito;
}

TPianoAllenamento::TPianoAllenamento(QWidget& finestra, QWidget& sopra, TTabellone& tabellone, TBarraTempo& tempo,
                                     TTavolaTessere& tavola, QLayout* resto)
    : QObject(&finestra), finestra_(finestra), tabellone_(tabellone), tempo_(tempo), tavola_(tavola), esito_(nullptr)
{
    auto* gioco = new QVBoxLayout;
    gioco->addWidget(&tabellone);
    gioco->addWidget(&tempo);
    gioco->addWidget(&tavola);
    gioco->addStretch();

    corpo_ = new QBoxLayout(QBoxLayout::TopToBottom);
    corpo_->addLayout(gioco);
    corpo_->addLayout(resto, 1);

    colonna_ = new QVBoxLayout(&finestra);
    colonna_->addWidget(&sopra);
    colonna_->addLayout(corpo_, 1);
    // The window's least size stays that of the board at its own size: a larger board
    // must not keep the window from shrinking again.
    colonna_->setSizeConstraint(QLayout::SetNoConstraint);

    finestra.installEventFilter(this);
    auto* schermoIntero = new QShortcut(QKeySequence(Qt::Key_F11), &finestra);
    connect(schermoIntero, &QShortcut::activated, &finestra,
            [&finestra] { finestra.setWindowState(finestra.windowState() ^ Qt::WindowFullScreen); });
}

bool TPianoAllenamento::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto != &finestra_)
        return QObject::eventFilter(oggetto, evento);
    if (evento->type() == QEvent::Resize) {
        Adatta();
    } else if (evento->type() == QEvent::LayoutRequest && !adattando_) {
        // The layout has just measured its contents: a longer text (a banner, a reason)
        // may no longer fit beside a board this large, or the window at all.
        const QSize minimo = colonna_->totalMinimumSize();
        if (minimo.width() > finestra_.width() || minimo.height() > finestra_.height()) {
            if (scala_ > 1)
                Adatta();
            else
                finestra_.setMinimumSize(minimo_ = minimo);
        }
    }
    return QObject::eventFilter(oggetto, evento);
}

void TPianoAllenamento::Applica(qreal scala)
{
    // The figures beside the target first: the board makes room for their width.
    tempo_.Scala(scala);
    tavola_.Scala(scala);
    if (esito_ != nullptr)
        esito_->Scala(scala);
    tabellone_.Riscala(scala);
    scala_ = scala;
}

QSize TPianoAllenamento::Minimo() const
{
    // Activating measures the nested layouts afresh too: their sizes are kept until then.
    colonna_->invalidate();
    colonna_->activate();
    return colonna_->totalMinimumSize();
}

void TPianoAllenamento::Adatta()
{
    if (adattando_)
        return;
    adattando_ = true;
    const QSize spazio = finestra_.size();
    auto entra = [&](qreal scala) {
        Applica(scala);
        const QSize minimo = Minimo();
        return minimo.width() <= spazio.width() && minimo.height() <= spazio.height();
    };

    corpo_->setDirection(QBoxLayout::TopToBottom);
    Applica(1);
    // Right after a large board, the first measure still holds some of its sizes (leaving
    // full screen, it asked for 1264 × 1135 where 717 × 881 fits): taken as the least size,
    // that would grow the window past the screen. The second measure is the board's own.
    Minimo();
    minimo_ = Minimo();
    finestra_.setMinimumSize(minimo_);

    // Each way of laying out, the largest scale that fits, found by halving the range
    // between one that fits and one that cannot.
    QBoxLayout::Direction direzione = QBoxLayout::TopToBottom;
    qreal migliore = 1;
    for (const auto verso : {QBoxLayout::TopToBottom, QBoxLayout::LeftToRight}) {
        corpo_->setDirection(verso);
        qreal sta = 1;
        qreal troppo = std::min(spazio.width() / larghezzaTabellone, spazio.height() / altezzaTabellone) + 0.01;
        if (troppo <= sta || !entra(sta))
            continue;
        for (int t = 0; t < tentativi; ++t) {
            const qreal mezzo = (sta + troppo) / 2;
            (entra(mezzo) ? sta : troppo) = mezzo;
        }
        // Beside the board only when that makes it clearly larger.
        if (sta > migliore * (verso == QBoxLayout::TopToBottom ? 1 : 1.05)) {
            migliore = sta;
            direzione = verso;
        }
    }
    corpo_->setDirection(direzione);
    Applica(migliore);
    Minimo();
    adattando_ = false;
}
