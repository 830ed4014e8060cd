#include "ScelteAllenamento.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVariant>

#include "Gioco.h"
#include "Impostazioni.h"
#include "Regole.h"

namespace {

// Selects the first item whose value scelto accepts; the first item when none does.
void Seleziona(QComboBox& combo, const std::function<bool(const QVariant&)>& scelto)
{
    int indice = 0;
    for (int i = 0; i < combo.count(); ++i) {
        if (scelto(combo.itemData(i))) {
            indice = i;
            break;
        }
    }
    combo.setCurrentIndex(indice);
}

} // namespace

TScelteAllenamento::TScelteAllenamento(TImpostazioni& impostazioni, QWidget* genitore)
    : QWidget(genitore), impostazioni_(impostazioni)
{
    PNuova = new QPushButton(QStringLiteral("&Nuova partita"), this);
    PNuova->setObjectName(QStringLiteral("PNuova"));
    PNuova->setToolTip(QStringLiteral("Sorteggia una nuova partita e fa partire il tempo (Ctrl+N)"));
    PGiorno = new QPushButton(QStringLiteral("Partita &del giorno"), this);
    PGiorno->setObjectName(QStringLiteral("PGiorno"));
    PGiorno->setToolTip(QStringLiteral("La partita di oggi, la stessa per tutti: "
                                       "la prima partita iniziata è il risultato del giorno"));
    for (auto* pulsante : {PNuova, PGiorno})
        pulsante->setAutoDefault(true);  // Enter presses the focused button
    CRaggiungibili = new QCheckBox(QStringLiteral("solo obiettivi ra&ggiungibili"), this);
    CRaggiungibili->setObjectName(QStringLiteral("CRaggiungibili"));
    CRaggiungibili->setToolTip(QStringLiteral("L'obiettivo sorteggiato si può raggiungere esattamente"));
    CRegole = new QComboBox(this);
    CRegole->setObjectName(QStringLiteral("CRegole"));
    CRegole->addItem(QStringLiteral("da sinistra a destra"), QVariant::fromValue(TRegole::sinistra));
    CRegole->addItem(QStringLiteral("libere"), QVariant::fromValue(TRegole::libere));
    CTempo = new QComboBox(this);
    CTempo->setObjectName(QStringLiteral("CTempo"));
    for (const auto secondi : tempiOfferti)
        CTempo->addItem(secondi == 0 ? QStringLiteral("nessuno") : QStringLiteral("%1 s").arg(secondi), secondi);
    CGrandi = new QComboBox(this);
    CGrandi->setObjectName(QStringLiteral("CGrandi"));
    CGrandi->setToolTip(QStringLiteral("Quanti numeri grandi (25, 50, 75, 100) nelle nuove partite"));
    CGrandi->addItem(QStringLiteral("a caso"), QVariant());  // the game's own draw
    for (std::int32_t n = 0; n <= grandiMassimi; ++n)
        CGrandi->addItem(QString::number(n), n);
    CPassi = new QCheckBox(QStringLiteral("risposta migliore a pa&ssi"), this);
    CPassi->setObjectName(QStringLiteral("CPassi"));
    CPassi->setToolTip(QStringLiteral("A partita finita la risposta migliore si scopre un passaggio alla volta"));
    CTicchettio = new QCheckBox(QStringLiteral("ticc&hettio"), this);
    CTicchettio->setObjectName(QStringLiteral("CTicchettio"));
    CTicchettio->setToolTip(QStringLiteral("Negli ultimi dieci secondi un ticchettio per ogni secondo"));
    auto* etichettaRegole = new QLabel(QStringLiteral("R&egole:"), this);
    etichettaRegole->setBuddy(CRegole);
    auto* etichettaTempo = new QLabel(QStringLiteral("&Tempo:"), this);
    etichettaTempo->setBuddy(CTempo);
    auto* etichettaGrandi = new QLabel(QStringLiteral("Numeri g&randi:"), this);
    etichettaGrandi->setBuddy(CGrandi);

    const auto regole = impostazioni_.regole();
    Seleziona(*CRegole, [regole](const QVariant& valore) { return valore.value<TRegole>() == regole; });
    const auto secondi = impostazioni_.secondi();
    Seleziona(*CTempo, [secondi](const QVariant& valore) { return valore.toInt() == secondi; });
    ScegliGrandi(impostazioni_.grandi());
    CRaggiungibili->setChecked(impostazioni_.soloRaggiungibili());
    CPassi->setChecked(impostazioni_.passi());
    CTicchettio->setChecked(impostazioni_.ticchettio());

    // Two rows, so that the window fits a small screen at twice the scale.
    auto* griglia = new QGridLayout(this);
    griglia->setContentsMargins(0, 0, 0, 0);
    griglia->addWidget(PNuova, 0, 0);
    griglia->addWidget(PGiorno, 0, 1);
    griglia->addWidget(CRaggiungibili, 0, 2, 1, 2);
    griglia->addWidget(CPassi, 0, 4, 1, 2);
    griglia->addWidget(CTicchettio, 0, 6);
    griglia->addWidget(etichettaRegole, 1, 0, Qt::AlignRight);
    griglia->addWidget(CRegole, 1, 1);
    griglia->addWidget(etichettaTempo, 1, 2, Qt::AlignRight);
    griglia->addWidget(CTempo, 1, 3);
    griglia->addWidget(etichettaGrandi, 1, 4, Qt::AlignRight);
    griglia->addWidget(CGrandi, 1, 5);
    griglia->setColumnStretch(7, 1);

    setTabOrder(PNuova, PGiorno);
    setTabOrder(PGiorno, CRaggiungibili);
    setTabOrder(CRaggiungibili, CPassi);
    setTabOrder(CPassi, CTicchettio);
    setTabOrder(CTicchettio, CRegole);
    setTabOrder(CRegole, CTempo);
    setTabOrder(CTempo, CGrandi);

    // Connected once the settings are read, so that reading them stores nothing.
    connect(CRegole, &QComboBox::currentIndexChanged, this, &TScelteAllenamento::Salva);
    connect(CTempo, &QComboBox::currentIndexChanged, this, &TScelteAllenamento::Salva);
    connect(CGrandi, &QComboBox::currentIndexChanged, this, &TScelteAllenamento::Salva);
    connect(CPassi, &QCheckBox::toggled, this, &TScelteAllenamento::SalvaPassi);
    connect(CTicchettio, &QCheckBox::toggled, this, &TScelteAllenamento::SalvaTicchettio);
    connect(CRaggiungibili, &QCheckBox::toggled, this, &TScelteAllenamento::SalvaRaggiungibili);
}

TScelte TScelteAllenamento::scelte() const
{
    TScelte scelte;
    scelte.regole = CRegole->currentData().value<TRegole>();
    scelte.secondi = CTempo->currentData().toInt();
    const QVariant grandi = CGrandi->currentData();
    scelte.grandi = grandi.isValid() ? std::optional<std::int32_t>(grandi.toInt()) : std::nullopt;
    scelte.soloRaggiungibili = CRaggiungibili->isChecked();
    scelte.aPassi = CPassi->isChecked();
    return scelte;
}

bool TScelteAllenamento::ticchettio() const
{
    return CTicchettio->isChecked();
}

void TScelteAllenamento::ScegliGrandi(std::optional<std::int32_t> grandi)
{
    Seleziona(*CGrandi, [grandi](const QVariant& valore) {
        return grandi ? valore.isValid() && valore.toInt() == *grandi : !valore.isValid();
    });
}

void TScelteAllenamento::Blocca(bool inCorso)
{
    for (QWidget* scelta : std::initializer_list<QWidget*>{CRegole, CTempo, CGrandi, CRaggiungibili}) {
        if (scelta->isEnabled() != inCorso)
            continue;
        // The tooltip of its own comes back with the choice.
        if (inCorso) {
            scelta->setProperty("suggerimento", scelta->toolTip());
            scelta->setToolTip(QStringLiteral("Vale dalla prossima partita: non si cambia durante quella in corso"));
        } else {
            scelta->setToolTip(scelta->property("suggerimento").toString());
        }
        scelta->setEnabled(!inCorso);
    }
}

QWidget& TScelteAllenamento::ultimo() const
{
    return *CGrandi;
}

void TScelteAllenamento::Salva()
{
    const TScelte scelte = this->scelte();
    impostazioni_.ScegliRegole(scelte.regole);
    impostazioni_.ScegliSecondi(scelte.secondi);
    impostazioni_.ScegliGrandi(scelte.grandi);
    emit cambiate();
}

void TScelteAllenamento::SalvaPassi()
{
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
