#include "PianoAllenamento.h"

#include <algorithm>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QKeySequence>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>

#include "BarraTempo.h"
#include "EsitoAllenamento.h"
#include "Tabellone.h"
#include "TavolaTessere.h"

namespace {

// Halvings of the range of scales tried: the board's size within a few pixels.
constexpr int tentativi = 8;
// The board at its own size is this wide and high, bands and target included.
constexpr qreal larghezzaTabellone = 497;
constexpr qreal altezzaTabellone = 185;

} // namespace

TPianoAllenamento::TPianoAllenamento(QWidget& finestra, TTabellone& tabellone, TBarraTempo& tempo,
                                     TTavolaTessere& tavola, QLayout* risposta, TEsitoAllenamento& esito,
                                     QWidget& carta)
    : QObject(&finestra), finestra_(finestra), tabellone_(tabellone), tempo_(tempo), tavola_(tavola), esito_(&esito),
      verso_(QBoxLayout::LeftToRight)
{
    auto* gioco = new QVBoxLayout;
    gioco->addWidget(&tabellone);
    gioco->addWidget(&tempo);
    gioco->addWidget(&tavola);
    gioco->addLayout(risposta);
    gioco->addStretch();

    corpo_ = new QBoxLayout(verso_);
    corpo_->addLayout(gioco);
    corpo_->addWidget(&carta, 1);

    colonna_ = new QVBoxLayout(&finestra);
    colonna_->addLayout(corpo_, 1);
    Prepara();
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
    Prepara();
}

void TPianoAllenamento::Prepara()
{
    // The window's least size stays that of the board at its own size: a larger board
    // must not keep the window from shrinking again.
    colonna_->setSizeConstraint(QLayout::SetNoConstraint);

    finestra_.installEventFilter(this);
    // The board may be the central part of a main window: full screen is the window's.
    auto* schermoIntero = new QShortcut(QKeySequence(Qt::Key_F11), &finestra_);
    connect(schermoIntero, &QShortcut::activated, &finestra_, [this] {
        QWidget* finestra = finestra_.window();
        finestra->setWindowState(finestra->windowState() ^ Qt::WindowFullScreen);
    });
}

void TPianoAllenamento::ScalaAnche(QWidget& controllo)
{
    testi_.emplace_back(&controllo, controllo.font().pointSizeF());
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
    for (const auto& [controllo, punti] : testi_) {
        if (!controllo)
            continue;
        QFont carattere = controllo->font();
        carattere.setPointSizeF(punti * scala);
        controllo->setFont(carattere);
    }
    scala_ = scala;
}

QSize TPianoAllenamento::Minimo() const
{
    // Activating measures the nested layouts afresh too: their sizes are kept until then.
    // The first pass may still hold sizes of the scale tried before (a label's width
    // beside the target), so the second is the one taken.
    for (int volta = 0; volta < 2; ++volta) {
        // The parts that hold layouts of their own (the verdict, the cards) measure anew
        // only when their pending layout requests are served.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        colonna_->invalidate();
        colonna_->activate();
    }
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

    corpo_->setDirection(verso_);
    Applica(1);
    minimo_ = Minimo();
    finestra_.setMinimumSize(minimo_);

    // Each way of laying out, the largest scale that fits, found by halving the range
    // between one that fits and one that cannot.
    QBoxLayout::Direction direzione = verso_;
    qreal migliore = 1;
    // Where the rest goes at the least size first: the other way has to beat it clearly.
    const auto altro = verso_ == QBoxLayout::TopToBottom ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    for (const auto verso : {verso_, altro}) {
        corpo_->setDirection(verso);
        qreal sta = 1;
        qreal troppo = std::min(spazio.width() / larghezzaTabellone, spazio.height() / altezzaTabellone) + 0.01;
        if (troppo <= sta || !entra(sta))
            continue;
        for (int t = 0; t < tentativi; ++t) {
            const qreal mezzo = (sta + troppo) / 2;
            (entra(mezzo) ? sta : troppo) = mezzo;
        }
        // Away from where it goes at the least size only when that makes the board clearly larger.
        if (sta > migliore * (verso == verso_ ? 1 : 1.05)) {
            migliore = sta;
            direzione = verso;
        }
    }
    corpo_->setDirection(direzione);
    // A text that wraps one word sooner can make a larger scale fit where a smaller one
    // did not: the board steps down until its own measure fits.
    while (migliore > 1 && !entra(migliore))
        migliore = std::max<qreal>(1, migliore * 0.98);
    if (migliore == 1)
        Applica(1);
    Minimo();
    adattando_ = false;
}
