#include "Impostazioni.h"

#include <algorithm>

#include <QDir>
#include <QSettings>
#include <QVariant>

#include "Gioco.h"
#include "Scelte.h"

namespace {

// The large-number choice of the game's own draw, as the settings keep it.
constexpr char grandiACaso[] = "caso";

bool RegoleAmmesse(const QString& salvato)
{
    return LeggiRegole(salvato.toStdString()).has_value();
}

// A clock offered, however written (a number too large for any integer is none).
bool SecondiAmmessi(const QString& salvato)
{
    bool numero = false;
    const qlonglong secondi = salvato.trimmed().toLongLong(&numero);
    return numero && std::ranges::find(tempiOfferti, secondi) != tempiOfferti.end();
}

bool GrandiAmmessi(const QString& salvato)
{
    bool numero = false;
    const int grandi = salvato.toInt(&numero);
    return numero ? grandi >= 0 && grandi <= grandiMassimi : salvato == QLatin1String(grandiACaso);
}

// Read as Qt reads a flag: anything but "", "0" and "false" is on.
bool SempreAmmesso(const QString&)
{
    return true;
}

// A remembered choice: its key, its default as stored, and which stored values it takes.
struct TChiave {
    const char* nome;
    QVariant predefinito;
    bool (*ammesso)(const QString& salvato);
};

// Every remembered choice. The keys and the stored forms are those of every earlier
// version, so that its settings file keeps working.
const TChiave chiaveRegole{"allenamento/regole", QString::fromUtf8(NomeRegole(TRegole::sinistra)), RegoleAmmesse};
const TChiave chiaveSecondi{"allenamento/secondi", tempoPredefinito, SecondiAmmessi};
const TChiave chiaveGrandi{"allenamento/grandi", QString::fromLatin1(grandiACaso), GrandiAmmessi};
const TChiave chiavePassi{"allenamento/passi", false, SempreAmmesso};
const TChiave chiaveTicchettio{"allenamento/ticchettio", false, SempreAmmesso};
const TChiave chiaveSubito{"allenamento/consegnaSubito", false, SempreAmmesso};
// On by default: a target nobody can reach makes the best answer a failure.
const TChiave chiaveRaggiungibili{"allenamento/soloRaggiungibili", true, SempreAmmesso};
const TChiave chiaveAiuto{"allenamento/aiutoOfferto", false, SempreAmmesso};
const TChiave chiaveSuoni{"allenamento/suoni", true, SempreAmmesso};
const TChiave chiaveAnimazioni{"allenamento/animazioni", true, SempreAmmesso};

// The stored value when the choice takes it, otherwise the default.
QVariant Letta(const TChiave& chiave)
{
    const QVariant salvato = QSettings().value(QLatin1String(chiave.nome));
    return salvato.isValid() && chiave.ammesso(salvato.toString()) ? salvato : chiave.predefinito;
}

} // namespace

TImpostazioni::TImpostazioni(QObject* genitore) : QObject(genitore) {}

TRegole TImpostazioni::regole() const
{
    return *LeggiRegole(Letta(chiaveRegole).toString().toStdString());  // taken only when it reads
}

std::int32_t TImpostazioni::secondi() const
{
    return Letta(chiaveSecondi).toString().trimmed().toInt();
}

std::optional<std::int32_t> TImpostazioni::grandi() const
{
    bool numero = false;
    const int grandi = Letta(chiaveGrandi).toString().toInt(&numero);
    return numero ? std::optional<std::int32_t>(grandi) : std::nullopt;
}

bool TImpostazioni::passi() const
{
    return Letta(chiavePassi).toBool();
}

bool TImpostazioni::ticchettio() const
{
    return Letta(chiaveTicchettio).toBool();
}

bool TImpostazioni::consegnaSubito() const
{
    return Letta(chiaveSubito).toBool();
}

bool TImpostazioni::soloRaggiungibili() const
{
    return Letta(chiaveRaggiungibili).toBool();
}

bool TImpostazioni::aiutoOfferto() const
{
    return Letta(chiaveAiuto).toBool();
}

bool TImpostazioni::suoni() const
{
    return Letta(chiaveSuoni).toBool();
}

bool TImpostazioni::animazioni() const
{
    return Letta(chiaveAnimazioni).toBool();
}

void TImpostazioni::ScegliRegole(TRegole regole)
{
    Scrivi(chiaveRegole.nome, QString::fromUtf8(NomeRegole(regole)));
}

void TImpostazioni::ScegliSecondi(std::int32_t secondi)
{
    Scrivi(chiaveSecondi.nome, secondi);
}

void TImpostazioni::ScegliGrandi(std::optional<std::int32_t> grandi)
{
    Scrivi(chiaveGrandi.nome, grandi ? QString::number(*grandi) : QString::fromLatin1(grandiACaso));
}

void TImpostazioni::ScegliPassi(bool passi)
{
    Scrivi(chiavePassi.nome, passi);
}

void TImpostazioni::ScegliTicchettio(bool ticchettio)
{
    Scrivi(chiaveTicchettio.nome, ticchettio);
}

void TImpostazioni::ScegliConsegnaSubito(bool subito)
{
    Scrivi(chiaveSubito.nome, subito);
}

void TImpostazioni::ScegliSoloRaggiungibili(bool solo)
{
    Scrivi(chiaveRaggiungibili.nome, solo);
}

void TImpostazioni::ScegliSuoni(bool suoni)
{
    Scrivi(chiaveSuoni.nome, suoni);
}

void TImpostazioni::ScegliAnimazioni(bool animazioni)
{
    Scrivi(chiaveAnimazioni.nome, animazioni);
}

bool TImpostazioni::SegnaAiutoOfferto()
{
    // Not a choice of the player's: a write that fails says nothing.
    QSettings impostazioni;
    impostazioni.setValue(QLatin1String(chiaveAiuto.nome), true);
    impostazioni.sync();
    return impostazioni.status() == QSettings::NoError;
}

void TImpostazioni::Scrivi(const char* chiave, const QVariant& valore)
{
    QSettings impostazioni;
    impostazioni.setValue(QLatin1String(chiave), valore);
    impostazioni.sync();
    if (impostazioni.status() != QSettings::NoError && avviso_.isEmpty()) {
        avviso_ = QStringLiteral("Le scelte non si possono salvare in «%1»: "
                                 "valgono solo fino alla chiusura.")
                      .arg(QDir::toNativeSeparators(impostazioni.fileName()));
        emit nonSalvate();
    }
}
