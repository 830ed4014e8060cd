/*
 * Sets up the training's settings dialog: three lists and six boxes, each set from impostazioni_
 * as the dialog is built and connected only afterwards, so that every later change is written back
 * to impostazioni_ at once and announced by cambiate. The three lists share Salva, which stores
 * rules, time and big numbers together from scelte(); each box has a saver of its own for its one
 * setting. scelte() reads the round's choices straight from the controls. Blocca locks the four
 * choices that shape a round while one is in progress, swapping their tooltips for one that says
 * why and giving theirs back after.
 */
#include "ScelteAllenamento.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QVariant>

#include "Gioco.h"
#include "Impostazioni.h"
#include "Regole.h"

namespace {

// Selects the first item whose value scelto accepts; the first item when none does.
void Seleziona(QComboBox& combo, const std::function<bool(const QVariant&)>& scelto)
{
    // Index 0 stands when nothing matches.
    int indice = 0;
    for (int i = 0; i < combo.count(); ++i) {
        // The first match wins, so a value listed twice selects its earlier item.
        if (scelto(combo.itemData(i))) {
            indice = i;
            break;
        }
    }
    combo.setCurrentIndex(indice);
}

} // namespace

TScelteAllenamento::TScelteAllenamento(TImpostazioni& impostazioni, QWidget* genitore)
    : QDialog(genitore), impostazioni_(impostazioni)
{
    setObjectName(QStringLiteral("Impostazioni"));
    setWindowTitle(QStringLiteral("Impostazioni - Allenamento"));
    // Each "&" marks the box's Alt key.
    CRaggiungibili = new QCheckBox(QStringLiteral("solo obiettivi ra&ggiungibili"), this);
    CRaggiungibili->setObjectName(QStringLiteral("CRaggiungibili"));
    CRaggiungibili->setToolTip(QStringLiteral("L'obiettivo sorteggiato si può raggiungere esattamente"));
    CRegole = new QComboBox(this);
    CRegole->setObjectName(QStringLiteral("CRegole"));
    CRegole->setAccessibleName(QStringLiteral("Regole"));
    // The data holds the rule set itself, read back with value<TRegole>() by scelte() and the
    // selection below.
    CRegole->addItem(QStringLiteral("da sinistra a destra"), QVariant::fromValue(TRegole::sinistra));
    CRegole->addItem(QStringLiteral("libere"), QVariant::fromValue(TRegole::libere));
    CTempo = new QComboBox(this);
    CTempo->setObjectName(QStringLiteral("CTempo"));
    CTempo->setAccessibleName(QStringLiteral("Tempo"));
    // Each offered time as an item holding its seconds: 0 shows as "nessuno", 30 as "30 s".
    for (const auto secondi : tempiOfferti)
        CTempo->addItem(secondi == 0 ? QStringLiteral("nessuno") : QStringLiteral("%1 s").arg(secondi), secondi);
    CGrandi = new QComboBox(this);
    CGrandi->setObjectName(QStringLiteral("CGrandi"));
    CGrandi->setAccessibleName(QStringLiteral("Numeri grandi"));
    CGrandi->setToolTip(QStringLiteral("Quanti numeri grandi (25, 50, 75, 100) nelle nuove partite"));
    // An invalid QVariant marks the draw left to the game, so "a caso" stays apart from a count of
    // 0.
    CGrandi->addItem(QStringLiteral("a caso"), QVariant());  // the game's own draw
    // Every count from 0 up to grandiMassimi, both included.
    for (std::int32_t n = 0; n <= grandiMassimi; ++n)
        CGrandi->addItem(QString::number(n), n);
    CPassi = new QCheckBox(QStringLiteral("risposta migliore a pa&ssi"), this);
    CPassi->setObjectName(QStringLiteral("CPassi"));
    CPassi->setToolTip(QStringLiteral("A partita finita la risposta migliore si scopre un passaggio alla volta"));
    CSubito = new QCheckBox(QStringLiteral("consegna s&ubito una tessera esatta"), this);
    CSubito->setObjectName(QStringLiteral("CSubito"));
    CSubito->setToolTip(QStringLiteral("Appena una tessera raggiunge l'obiettivo la risposta è consegnata"));
    CTicchettio = new QCheckBox(QStringLiteral("ticc&hettio"), this);
    CTicchettio->setObjectName(QStringLiteral("CTicchettio"));
    CTicchettio->setToolTip(QStringLiteral("Negli ultimi dieci secondi un ticchettio per ogni secondo"));
    CSuoni = new QCheckBox(QStringLiteral("su&oni"), this);
    CSuoni->setObjectName(QStringLiteral("CSuoni"));
    CSuoni->setToolTip(QStringLiteral("Un suono quando una tessera raggiunge l'obiettivo, negli ultimi dieci "
                                      "secondi e a tempo scaduto (Ctrl+Shift+S li spegne e li riaccende)"));
    CAnimazioni = new QCheckBox(QStringLiteral("tessere in &movimento"), this);
    CAnimazioni->setObjectName(QStringLiteral("CAnimazioni"));
    CAnimazioni->setToolTip(QStringLiteral("Una tessera nuova arriva con un breve movimento, "
                                           "se il desktop non chiede di ridurre le animazioni"));

    // Every control is set before any connect, so none of these selections triggers a save.
    const auto regole = impostazioni_.regole();
    // A stored value matching no item falls back to the first one: "da sinistra a destra" for the
    // rules, the first of tempiOfferti for the time.
    Seleziona(*CRegole, [regole](const QVariant& valore) { return valore.value<TRegole>() == regole; });
    const auto secondi = impostazioni_.secondi();
    Seleziona(*CTempo, [secondi](const QVariant& valore) { return valore.toInt() == secondi; });
    // Through ScegliGrandi, so that an empty setting selects "a caso".
    ScegliGrandi(impostazioni_.grandi());
    CRaggiungibili->setChecked(impostazioni_.soloRaggiungibili());
    CPassi->setChecked(impostazioni_.passi());
    CTicchettio->setChecked(impostazioni_.ticchettio());
    CSubito->setChecked(impostazioni_.consegnaSubito());
    CSuoni->setChecked(impostazioni_.suoni());
    CAnimazioni->setChecked(impostazioni_.animazioni());

    // The round's choices first, then how the board behaves.
    auto* partita = new QFormLayout;
    partita->addRow(QStringLiteral("R&egole:"), CRegole);
    partita->addRow(QStringLiteral("&Tempo:"), CTempo);
    partita->addRow(QStringLiteral("Numeri g&randi:"), CGrandi);
    // A row of a widget alone spans both columns of the form.
    partita->addRow(CRaggiungibili);
    partita->addRow(CPassi);
    partita->addRow(CSubito);
    auto* tavola = new QFormLayout;
    tavola->addRow(CSuoni);
    tavola->addRow(CTicchettio);
    tavola->addRow(CAnimazioni);
    auto* riquadroPartita = new QGroupBox(QStringLiteral("Partita"), this);
    riquadroPartita->setLayout(partita);
    auto* riquadroTavola = new QGroupBox(QStringLiteral("Tavolo"), this);
    riquadroTavola->setLayout(tavola);
    auto* chiudi = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close rejects the dialog; settings are already stored as they change, so closing saves
    // nothing more.
    connect(chiudi, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(riquadroPartita);
    colonna->addWidget(riquadroTavola);
    colonna->addWidget(chiudi);

    // Connected once the settings are read, so that reading them stores nothing.
    connect(CRegole, &QComboBox::currentIndexChanged, this, &TScelteAllenamento::Salva);
    // Any of the three lists stores all three through Salva, whichever one changed.
    connect(CTempo, &QComboBox::currentIndexChanged, this, &TScelteAllenamento::Salva);
    connect(CGrandi, &QComboBox::currentIndexChanged, this, &TScelteAllenamento::Salva);
    // Each box stores only its own setting.
    connect(CPassi, &QCheckBox::toggled, this, &TScelteAllenamento::SalvaPassi);
    connect(CTicchettio, &QCheckBox::toggled, this, &TScelteAllenamento::SalvaTicchettio);
    connect(CRaggiungibili, &QCheckBox::toggled, this, &TScelteAllenamento::SalvaRaggiungibili);
    connect(CSubito, &QCheckBox::toggled, this, &TScelteAllenamento::SalvaSubito);
    connect(CSuoni, &QCheckBox::toggled, this, &TScelteAllenamento::SalvaSuoni);
    connect(CAnimazioni, &QCheckBox::toggled, this, &TScelteAllenamento::SalvaAnimazioni);
}

// Read from the controls, not from impostazioni_; the sound, ticking, animation and immediate
// delivery boxes are not part of it.
TScelte TScelteAllenamento::scelte() const
{
    TScelte scelte;
    scelte.regole = CRegole->currentData().value<TRegole>();
    scelte.secondi = CTempo->currentData().toInt();
    const QVariant grandi = CGrandi->currentData();
    // No data means the game's own draw: nullopt; otherwise the count chosen.
    scelte.grandi = grandi.isValid() ? std::optional<std::int32_t>(grandi.toInt()) : std::nullopt;
    scelte.soloRaggiungibili = CRaggiungibili->isChecked();
    scelte.aPassi = CPassi->isChecked();
    return scelte;
}

bool TScelteAllenamento::ticchettio() const
{
    return CTicchettio->isChecked();
}

bool TScelteAllenamento::consegnaSubito() const
{
    return CSubito->isChecked();
}

bool TScelteAllenamento::suoni() const
{
    return CSuoni->isChecked();
}

void TScelteAllenamento::ScegliSuoni(bool suoni)
{
    // toggled fires only on an actual change, and then SalvaSuoni stores the choice and emits
    // cambiate.
    CSuoni->setChecked(suoni);
}

bool TScelteAllenamento::animazioni() const
{
    return CAnimazioni->isChecked();
}

void TScelteAllenamento::ScegliGrandi(std::optional<std::int32_t> grandi)
{
    Seleziona(*CGrandi, [grandi](const QVariant& valore) {
        // With a count, the item holding that count; without one, the item with no data. 2 selects
        // "2", nullopt "a caso".
        return grandi ? valore.isValid() && valore.toInt() == *grandi : !valore.isValid();
    });
}

void TScelteAllenamento::Mostra()
{
    // Raised and activated as well, so a dialog already open comes to the front.
    show();
    raise();
    activateWindow();
}

void TScelteAllenamento::Blocca(bool inCorso)
{
    // Only the choices that shape a round; the others keep working during one.
    for (QWidget* scelta : std::initializer_list<QWidget*>{CRegole, CTempo, CGrandi, CRaggiungibili}) {
        // A choice already in the wanted state is skipped, so a second Blocca(true) does not store
        // the locked tooltip over the choice's own.
        if (scelta->isEnabled() != inCorso)
            continue;
        // The tooltip of its own comes back with the choice.
        if (inCorso) {
            // The choice's own tooltip is kept in a dynamic property; for CRegole and CTempo it is
            // empty, and empty is what comes back.
            scelta->setProperty("suggerimento", scelta->toolTip());
            scelta->setToolTip(QStringLiteral("Vale dalla prossima partita: non si cambia durante quella in corso"));
        } else {
            scelta->setToolTip(scelta->property("suggerimento").toString());
        }
        scelta->setEnabled(!inCorso);
    }
}

void TScelteAllenamento::Salva()
{
    // All three stored from the controls as they stand, then one cambiate.
    const TScelte scelte = this->scelte();
    impostazioni_.ScegliRegole(scelte.regole);
    impostazioni_.ScegliSecondi(scelte.secondi);
    impostazioni_.ScegliGrandi(scelte.grandi);
    emit cambiate();
}

void TScelteAllenamento::SalvaPassi()
{
    // Stored first, so whatever answers cambiate reads the new value.
    impostazioni_.ScegliPassi(CPassi->isChecked());
    emit cambiate();
}

void TScelteAllenamento::SalvaTicchettio()
{
    impostazioni_.ScegliTicchettio(CTicchettio->isChecked());
    emit cambiate();
}

void TScelteAllenamento::SalvaRaggiungibili()
{
    impostazioni_.ScegliSoloRaggiungibili(CRaggiungibili->isChecked());
    emit cambiate();
}

void TScelteAllenamento::SalvaSubito()
{
    impostazioni_.ScegliConsegnaSubito(CSubito->isChecked());
    emit cambiate();
}

void TScelteAllenamento::SalvaSuoni()
{
    impostazioni_.ScegliSuoni(CSuoni->isChecked());
    emit cambiate();
}

void TScelteAllenamento::SalvaAnimazioni()
{
    impostazioni_.ScegliAnimazioni(CAnimazioni->isChecked());
    emit cambiate();
}
