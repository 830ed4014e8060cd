#include "AtteseRegistro.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <utility>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLockFile>
#include <QSaveFile>
#include <QStringList>

#include "ColonneRegistro.h"
#include "Migliore.h"
#include "VerificaTurno.h"

namespace {

// A file of rounds waiting larger than this is no record's.
constexpr qint64 dimensioneMassima = 1024 * 1024;
// Files taken over before ours is written with their rounds.
constexpr std::size_t filePerScrittura = 256;

// Renames the file aside, as the record sets aside a file it cannot read; the new name,
// empty when it cannot. QFile::rename never replaces an existing file.
QString MettiDaParte(const QString& percorso)
{
    const QString base = percorso + QStringLiteral(".illeggibile-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    for (int prova = 1; prova <= 1000; ++prova) {
        const QString nome = prova == 1 ? base : base + QStringLiteral("-%1").arg(prova);
        if (!QFileInfo::exists(nome))
            return QFile::rename(percorso, nome) ? nome : QString();
    }
    return {};
}

// The best answer of the round's game under its rules, as the round would have judged it.
void Migliore(TTurnoRegistrato& partita)
{
    const TValMigliore migliore = MiglioreRisposta(partita.numeri, partita.obiettivo, partita.regole);
    partita.migliore = QString::fromStdString(migliore.operazione);
    partita.distanzaMigliore = std::abs(migliore.risultato - partita.obiettivo);
}

} // namespace

TAtteseRegistro::TAtteseRegistro() = default;

TAtteseRegistro::~TAtteseRegistro() = default;

void TAtteseRegistro::Apri(const QString& cartella, const QString& codice, const QString& riserva)
{
    const QString nome = QStringLiteral("in-attesa-%1.json").arg(codice);
    proprio_.percorso = QDir(cartella).filePath(nome);
    riserva_.percorso = riserva.isEmpty() ? QString() : QDir(riserva).filePath(nome);
    const QString inizi = QStringLiteral("iniziate-%1.json").arg(codice);
    inizi_.percorso = QDir(cartella).filePath(inizi);
    iniziRiserva_.percorso = riserva.isEmpty() ? QString() : QDir(riserva).filePath(inizi);
}

bool TAtteseRegistro::Inizia(TTurnoRegistrato abbandono)
{
    iniziate_.push_back(std::move(abbandono));
    return ScriviLista(inizi_, iniziRiserva_, iniziate_);
}

void TAtteseRegistro::Finito(const QString& codice)
{
    const auto finita = std::find_if(iniziate_.begin(), iniziate_.end(),
                                     [&codice](const TTurnoRegistrato& inizio) { return inizio.codice == codice; });
    if (finita == iniziate_.end())
        return;
    iniziate_.erase(finita);
    // Should this fail, the start left stays harmless: its codice is stored already.
    ScriviLista(inizi_, iniziRiserva_, iniziate_);
}

const std::vector<TTurnoRegistrato>& TAtteseRegistro::Iniziate() const
{
    return iniziate_;
}

bool TAtteseRegistro::HaFile() const
{
    return !proprio_.percorso.isEmpty();
}

std::size_t TAtteseRegistro::NonScritte() const
{
    return scritte_ ? 0 : partite_.size();
}

const std::vector<TTurnoRegistrato>& TAtteseRegistro::Partite() const
{
    return partite_;
}

std::size_t TAtteseRegistro::Quante() const
{
    return partite_.size();
}

bool TAtteseRegistro::Vuote() const
{
    return partite_.empty();
}

void TAtteseRegistro::Aggiungi(TTurnoRegistrato partita)
{
    partite_.push_back(std::move(partita));
}

void TAtteseRegistro::Restano(std::size_t fatte, std::vector<TTurnoRegistrato> rifiutate)
{
    std::vector<TTurnoRegistrato> restano = std::move(rifiutate);
    restano.insert(restano.end(), std::make_move_iterator(partite_.begin() + static_cast<std::ptrdiff_t>(fatte)),
                   std::make_move_iterator(partite_.end()));
    partite_ = std::move(restano);
}

// Takes over the rounds that records closed earlier left waiting: a file whose lock
// nobody holds belongs to a record that has ended, normally or not.
std::vector<TAtteseDaParte> TAtteseRegistro::Adotta()
{
    const std::size_t prima = partite_.size();
    std::vector<TAtteseDaParte> daParte;
    for (const TFile* file : {&proprio_, &riserva_}) {
        if (file->percorso.isEmpty())
            continue;
        std::vector<TAtteseDaParte> altri = AdottaDa(QFileInfo(file->percorso).path());
        daParte.insert(daParte.end(), altri.begin(), altri.end());
    }
    // In the order played, whichever file each came from.
    std::stable_sort(partite_.begin() + static_cast<std::ptrdiff_t>(prima), partite_.end(),
                     [](const TTurnoRegistrato& a, const TTurnoRegistrato& b) { return a.quando < b.quando; });
    return daParte;
}

std::vector<TAtteseDaParte> TAtteseRegistro::AdottaDa(const QString& percorso)
{
    // One file taken, held by its lock until ours holds its rounds.
    struct TPreso {
        QString percorso;
        std::unique_ptr<QLockFile> blocco;
        std::optional<std::size_t> cattive;   // none: not read
    };
    std::vector<TAtteseDaParte> daParte;
    std::vector<TPreso> presi;
    const std::size_t prima = partite_.size();
    // Theirs go only once ours holds the rounds, written once for many files; one with
    // rounds that failed is kept whole, set aside, its good rounds stored only once by
    // their codice.
    const auto Chiudi = [this, &presi, &daParte, prima] {
        if (partite_.size() > prima && !Scrivi())
            partite_.resize(prima);
        else {
            for (const TPreso& preso : presi) {
                if (preso.cattive == std::optional<std::size_t>(0))
                    QFile::remove(preso.percorso);
                else if (const QString nuovo = MettiDaParte(preso.percorso); !nuovo.isEmpty())
                    daParte.push_back({nuovo, preso.cattive});
            }
        }
        presi.clear();
    };
    const QDir cartella(percorso);
    // A start left by a record that ended is its round abandoned, stored like a round waiting.
    const QStringList nomi = cartella.entryList({QStringLiteral("in-attesa-*.json"), QStringLiteral("iniziate-*.json")},
                                                QDir::Files, QDir::Name);
    const auto Proprio = [this](const QString& file) {
        return file == proprio_.percorso || file == riserva_.percorso || file == inizi_.percorso
               || file == iniziRiserva_.percorso;
    };
    const QDateTime adesso = QDateTime::currentDateTimeUtc();
    for (const QString& nome : nomi) {
        TPreso preso{cartella.filePath(nome), nullptr, std::nullopt};
        if (Proprio(preso.percorso))
            continue;
        // A record holds its lock for as long as its file exists: a file without one was
        // left by a record that ended. Taking a lock costs a wait on the disk, and
        // another record taking the same file over stores each round only once anyway.
        const QString blocco = preso.percorso + QStringLiteral(".lock");
        if (QFileInfo::exists(blocco)) {
            preso.blocco = std::make_unique<QLockFile>(blocco);
            preso.blocco->setStaleLockTime(0);   // a record open for hours still holds its lock
            if (!preso.blocco->tryLock(0))
                continue;
        }
        QFile file(preso.percorso);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Read only up to the limit: a larger file is no record's, and is not read.
        const QByteArray contenuto = file.read(dimensioneMassima + 1);
        file.close();
        const QJsonDocument documento =
            contenuto.size() > dimensioneMassima ? QJsonDocument() : QJsonDocument::fromJson(contenuto);
        if (documento.isArray()) {
            preso.cattive = 0;
            const bool inizi = nome.startsWith(QLatin1String("iniziate-"));
            for (const QJsonValue& valore : documento.array()) {
                auto partita = valore.isObject() ? DaJson(valore.toObject()) : std::nullopt;
                if (partita && Plausibile(*partita, adesso)) {
                    // A start holds no answer: its best is worked out again from its game.
                    if (inizi && partita->migliore.isEmpty())
                        Migliore(*partita);
                    partite_.push_back(*partita);
                } else {
                    ++*preso.cattive;
                }
            }
        }
        presi.push_back(std::move(preso));
        if (presi.size() == filePerScrittura)
            Chiudi();
    }
    Chiudi();
    // A lock with no file, left by a record killed before it wrote one: gone once free.
    for (const QString& nome : cartella.entryList(
             {QStringLiteral("in-attesa-*.json.lock"), QStringLiteral("iniziate-*.json.lock")}, QDir::Files)) {
        const QString file = cartella.filePath(nome.chopped(5));
        if (Proprio(file) || QFileInfo::exists(file))
            continue;
        QLockFile blocco(cartella.filePath(nome));
        blocco.setStaleLockTime(0);
        if (blocco.tryLock(0) && !QFileInfo::exists(file))
            blocco.unlock();
    }
    return daParte;
}

// The rounds waiting, written whole or not at all, in the record's folder or else in
// the folder of reserve; no file when none waits.
bool TAtteseRegistro::Scrivi()
{
    scritte_ = ScriviLista(proprio_, riserva_, partite_);
    return scritte_;
}

bool TAtteseRegistro::ScriviLista(TFile& file, TFile& riserva, const std::vector<TTurnoRegistrato>& righe)
{
    if (righe.empty()) {
        Rilascia(file);
        Rilascia(riserva);
        return true;
    }
    if (ScriviIn(file, righe)) {
        Rilascia(riserva);
        return true;
    }
    // What the record's folder still holds is a part of these, stored only once.
    return ScriviIn(riserva, righe);
}

bool TAtteseRegistro::ScriviIn(TFile& file, const std::vector<TTurnoRegistrato>& righe)
{
    if (file.percorso.isEmpty())
        return false;
    if (!file.blocco) {
        if (!QDir().mkpath(QFileInfo(file.percorso).path()))
            return false;
        auto blocco = std::make_unique<QLockFile>(file.percorso + QStringLiteral(".lock"));
        if (!blocco->tryLock(0))
            return false;
        file.blocco = std::move(blocco);
    }
    QJsonArray elenco;
    for (const TTurnoRegistrato& partita : righe)
        elenco.append(InJson(partita));
    QSaveFile scrittura(file.percorso);
    if (!scrittura.open(QIODevice::WriteOnly))
        return false;
    scrittura.write(QJsonDocument(elenco).toJson(QJsonDocument::Compact));
    return scrittura.commit();
}

void TAtteseRegistro::Rilascia(TFile& file)
{
    if (!file.blocco)
        return;
    QFile::remove(file.percorso);
    file.blocco.reset();
}
