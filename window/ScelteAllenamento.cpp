#include "ScelteAllenamento.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVariant>

#include "Gioco.h"
#include "Regole.h"

namespace {

const QString chiaveRegole = QStringLiteral("allenamento/regole");
const QString chiaveSecondi = QStringLiteral("allenamento/secondi");
const QString chiaveGrandi = QStringLiteral("allenamento/grandi");
const QString chiavePassi = QStringLiteral("allenamento/passi");
const QString chiaveTicchettio = QStringLiteral("allenamento/ticchettio");
// The large-number choice of the game's own draw, as the settings keep it.
const QString grandiACaso = QStringLiteral("caso");

// The clock kept in the settings, when it is one of those offered; the default for
// anything else, however written (a number too large for any integer included).
std::int32_t SecondiImpostati(const QSettings& impostazioni)
{
    bool numero = false;
    const qlonglong secondi = impostazioni.value(chiaveSecondi).toString().trimmed().toLongLong(&numero);
    const bool offerto = numero && std::find(tempiOfferti.begin(), tempiOfferti.end(), secondi) != tempiOfferti.end();
    return offerto ? static_cast<std::int32_t>(secondi) : tempoPredefinito;
}

// The large-number choice as the settings keep it: "caso", or the count.
QString TestoGrandi(std::optional<std::int32_t> grandi)
{
    return grandi ? QString::number(*grandi) : grandiACaso;
}

std::optional<std::int32_t> GrandiImpostati(const QSettings& impostazioni)
{
    bool numero = false;
    const int grandi = impostazioni.value(chiaveGrandi, grandiACaso).toString().toInt(&numero);
    return numero && grandi >= 0 && grandi <= grandiMassimi ? std::optional<std::int32_t>(grandi) : std::nullopt;
}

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

TScelteAllenamento::TScelteAllenamento(QWidget* genitore)
    : QWidget(genitore)
{
    PNuova = new QPushButton(QStringLiteral("&Nuova partita"), this);
    PNuova->setObjectName(QStringLiteral("PNuova"));
    PNuova->setToolTip(QStringLiteral("Sorteggia una nuova partita e fa partire il tempo (Ctrl+N)"));
    PGiorno = new QPushButton(QStringLiteral("Partita &del giorno"), this);
    PGiorno->setObjectName(QStringLiteral("PGiorno"));
    PGiorno->setToolTip(QStringLiteral("La partita di oggi, la stessa per tutti: "
                                       "la prima partita finita è il risultato del giorno"));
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

    const QSettings impostazioni;
    const auto regole = LeggiRegole(impostazioni.value(chiaveRegole).toString().toStdString()).value_or(TRegole::sinistra);
    Seleziona(*CRegole, [regole](const QVariant& valore) { return valore.value<TRegole>() == regole; });
    const auto secondi = SecondiImpostati(impostazioni);
    Seleziona(*CTempo, [secondi](const QVariant& valore) { return valore.toInt() == secondi; });
    ScegliGrandi(GrandiImpostati(impostazioni));
    CPassi->setChecked(impostazioni.value(chiavePassi, false).toBool());
    CTicchettio->setChecked(impostazioni.value(chiaveTicchettio, false).toBool());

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
    connect(CRaggiungibili, &QCheckBox::toggled, this, &TScelteAllenamento::cambiate);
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
    QSettings impostazioni;
    impostazioni.setValue(chiaveRegole, QString::fromUtf8(NomeRegole(scelte.regole)));
    impostazioni.setValue(chiaveSecondi, scelte.secondi);
    impostazioni.setValue(chiaveGrandi, TestoGrandi(scelte.grandi));
    impostazioni.sync();
    if (impostazioni.status() != QSettings::NoError && avviso_.isEmpty()) {
        avviso_ = QStringLiteral("Le scelte non si possono salvare in «%1»: "
                                 "valgono solo fino alla chiusura.")
                      .arg(QDir::toNativeSeparators(impostazioni.fileName()));
        emit nonSalvate();
    }
    emit cambiate();
}

void TScelteAllenamento::SalvaPassi()
{
    QSettings impostazioni;
    impostazioni.setValue(chiavePassi, CPassi->isChecked());
    emit cambiate();
}

void TScelteAllenamento::SalvaTicchettio()
{
    QSettings impostazioni;
    impostazioni.setValue(chiaveTicchettio, CTicchettio->isChecked());
    emit cambiate();
}
