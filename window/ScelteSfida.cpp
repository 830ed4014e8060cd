/*
 * Builds the host's match form from the stored match settings and reads the controls back into a
 * TImpostazioniSfida when impostazioni() is called. Each control is seeded first and connected
 * afterwards, so seeding emits nothing. From then on every change to a match choice is passed on
 * as cambiate, and the network choice is passed on as soloCambiato. The game-of-the-day box
 * disables the rounds and large-numbers controls, both at construction and whenever it is toggled.
 * Blocca disables the whole form, which includes the network buttons.
 */
#include "ScelteSfida.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QVariant>

#include "Gioco.h"
#include "Regole.h"
#include "Scelte.h"

namespace {

// Selects the item whose data equals valore. If no item matches, findData returns -1 and the first
// item is selected instead, so the combo never shows no selection.
void Seleziona(QComboBox& combo, const QVariant& valore)
{
    const int indice = combo.findData(valore);
    combo.setCurrentIndex(indice < 0 ? 0 : indice);
}

} // namespace

TScelteSfida::TScelteSfida(const TImpostazioniSfida& impostazioni, bool soloQuestoComputer, QWidget* genitore)
    : QWidget(genitore)
{
    STurni = new QSpinBox(this);
    STurni->setObjectName(QStringLiteral("STurni"));
    STurni->setRange(turniMinimi, turniMassimi);
    STurni->setValue(impostazioni.turni);
    CRegole = new QComboBox(this);
    CRegole->setObjectName(QStringLiteral("CRegoleSfida"));
    CRegole->addItem(QStringLiteral("da sinistra a destra"), static_cast<int>(TRegole::sinistra));
    CRegole->addItem(QStringLiteral("libere"), static_cast<int>(TRegole::libere));
    // The rule is stored as its int value, the same data each item was given above.
    Seleziona(*CRegole, static_cast<int>(impostazioni.regole));
    CTempo = new QComboBox(this);
    CTempo->setObjectName(QStringLiteral("CTempoSfida"));
    // A zero in tempiOfferti becomes the "no clock" item; any other value is shown in seconds. The
    // item's data is the plain number of seconds, which impostazioni() reads back.
    for (const auto secondi : tempiOfferti)
        CTempo->addItem(secondi == 0 ? QStringLiteral("nessuno: chiude chi ospita") : QStringLiteral("%1 s").arg(secondi),
                        secondi);
    Seleziona(*CTempo, impostazioni.secondi);
    CGrandi = new QComboBox(this);
    CGrandi->setObjectName(QStringLiteral("CGrandiSfida"));
    CGrandi->setToolTip(QStringLiteral("Quanti numeri grandi (25, 50, 75, 100) in ogni turno"));
    // The "a caso" item carries an invalid QVariant, which impostazioni() turns back into an empty
    // grandi. Being first, it stays selected when no count is stored; the items 0 … grandiMassimi
    // follow it.
    CGrandi->addItem(QStringLiteral("a caso"), QVariant());
    for (std::int32_t n = 0; n <= grandiMassimi; ++n)
        CGrandi->addItem(QString::number(n), n);
    if (impostazioni.grandi)
        Seleziona(*CGrandi, *impostazioni.grandi);
    CGiorno = new QCheckBox(QStringLiteral("partita del &giorno (un solo turno)"), this);
    CGiorno->setObjectName(QStringLiteral("CGiornoSfida"));
    CGiorno->setToolTip(QStringLiteral("Un turno sulla partita del giorno di oggi"));
    CGiorno->setChecked(impostazioni.delGiorno);
    // Both ways shown, so that the host sees which network the room will be open to.
    auto* rete = new QWidget(this);
    RQuestoComputer = new QRadioButton(QStringLiteral("&solo questo computer"), rete);
    RQuestoComputer->setObjectName(QStringLiteral("RQuestoComputer"));
    RQuestoComputer->setToolTip(QStringLiteral("Si gioca solo da questo computer (127.0.0.1): nessuno dalla rete"));
    RReteLocale = new QRadioButton(QStringLiteral("la rete &locale"), rete);
    RReteLocale->setObjectName(QStringLiteral("RReteLocale"));
    RReteLocale->setToolTip(QStringLiteral("Entra chi è sulla stessa rete di questo computer, dal browser del telefono"));
    (soloQuestoComputer ? RQuestoComputer : RReteLocale)->setChecked(true);
    auto* righeRete = new QVBoxLayout(rete);
    righeRete->setContentsMargins(0, 0, 0, 0);
    righeRete->addWidget(RQuestoComputer);
    righeRete->addWidget(RReteLocale);

    auto* modulo = new QFormLayout(this);
    modulo->setContentsMargins(0, 0, 0, 0);
    modulo->addRow(QStringLiteral("&Turni:"), STurni);
    modulo->addRow(QStringLiteral("R&egole:"), CRegole);
    modulo->addRow(QStringLiteral("Te&mpo:"), CTempo);
    modulo->addRow(QStringLiteral("Numeri g&randi:"), CGrandi);
    modulo->addRow(CGiorno);
    modulo->addRow(QStringLiteral("Rete:"), rete);

    // Connected only now, so the setValue, Seleziona and setChecked calls above reach no listener.
    connect(STurni, &QSpinBox::valueChanged, this, &TScelteSfida::cambiate);
    for (auto* combo : {CRegole, CTempo, CGrandi})
        connect(combo, &QComboBox::currentIndexChanged, this, &TScelteSfida::cambiate);
    connect(CGiorno, &QCheckBox::toggled, this, [this](bool giorno) {
        // One round on a game already drawn: the rest would not apply.
        STurni->setEnabled(!giorno);
        CGrandi->setEnabled(!giorno);
        emit cambiate();
    });
    // Only one button is connected: a change of choice toggles both buttons, so this gives one
    // signal per change, with solo true when this computer alone was chosen.
    connect(RQuestoComputer, &QRadioButton::toggled, this, &TScelteSfida::soloCambiato);
    // The checkbox was set before its handler was connected, so the initial enabling must copy
    // what the handler would do.
    STurni->setEnabled(!impostazioni.delGiorno);
    CGrandi->setEnabled(!impostazioni.delGiorno);
}

TImpostazioniSfida TScelteSfida::impostazioni() const
{
    TImpostazioniSfida scelte;
    scelte.turni = STurni->value();
    scelte.regole = static_cast<TRegole>(CRegole->currentData().toInt());
    scelte.secondi = CTempo->currentData().toInt();
    // Invalid only for the "a caso" item, in which case scelte.grandi stays empty.
    const QVariant grandi = CGrandi->currentData();
    if (grandi.isValid())
        scelte.grandi = grandi.toInt();
    scelte.delGiorno = CGiorno->isChecked();
    return scelte;
}

bool TScelteSfida::soloQuestoComputer() const
{
    return RQuestoComputer->isChecked();
}

void TScelteSfida::Blocca(bool bloccate)
{
    // Disabling the widget disables every child control with it.
    setEnabled(!bloccate);
}
