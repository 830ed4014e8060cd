#include "AtteseRegistro.h"

#include <iterator>
#include <utility>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLockFile>
#include <QSaveFile>
#include <QStringList>

#include "SchemaRegistro.h"

namespace {

// A round waiting to be stored, as the file of rounds waiting keeps it. Numbers that
// may pass 2^53 travel as text.
QJsonObject InJson(const TTurnoRegistrato& partita)
{
    QJsonObject oggetto;
    oggetto[QLatin1String("quando")] = partita.quando.toUTC().toString(Qt::ISODateWithMs);
    oggetto[QLatin1String("regole")] = TestoRegole(partita.regole);
    oggetto[QLatin1String("secondi")] = partita.secondi;
    oggetto[QLatin1String("obiettivo")] = partita.obiettivo;
    QJsonArray numeri;
    for (const std::int32_t numero : partita.numeri)
        numeri.append(numero);
    oggetto[QLatin1String("numeri")] = numeri;
    oggetto[QLatin1String("risposta")] = partita.risposta;
    if (partita.valore)
        oggetto[QLatin1String("valore")] = QString::number(*partita.valore);
    oggetto[QLatin1String("punti")] = partita.punti;
    oggetto[QLatin1String("distanzaMigliore")] = partita.distanzaMigliore;
    oggetto[QLatin1String("migliore")] = partita.migliore;
    if (partita.millisecondi)
        oggetto[QLatin1String("millisecondi")] = QString::number(*partita.millisecondi);
    if (partita.esito)
        oggetto[QLatin1String("esito")] = TestoEsito(*partita.esito);
    if (partita.grandi)
        oggetto[QLatin1String("grandi")] = *partita.grandi;
    if (partita.giorno)
        oggetto[QLatin1String("giorno")] = TestoGiorno(*partita.giorno);
    return oggetto;
}

std::optional<TTurnoRegistrato> DaJson(const QJsonObject& oggetto)
{
    TTurnoRegistrato partita;
    partita.quando = QDateTime::fromString(oggetto[QLatin1String("quando")].toString(), Qt::ISODateWithMs);
    const auto regole = LeggiRegole(oggetto[QLatin1String("regole")].toString().toStdString());
    const QJsonArray numeri = oggetto[QLatin1String("numeri")].toArray();
    if (!partita.quando.isValid() || !regole || numeri.size() != 6)
        return std::nullopt;
    partita.regole = *regole;
    partita.secondi = oggetto[QLatin1String("secondi")].toInt();
    partita.obiettivo = oggetto[QLatin1String("obiettivo")].toInt();
    for (std::size_t i = 0; i < partita.numeri.size(); ++i)
        partita.numeri[i] = numeri[static_cast<qsizetype>(i)].toInt();
    partita.risposta = oggetto[QLatin1String("risposta")].toString();
    bool ok = false;
    if (const qlonglong valore = oggetto[QLatin1String("valore")].toString().toLongLong(&ok); ok)
        partita.valore = valore;
    partita.punti = oggetto[QLatin1String("punti")].toInt();
    partita.distanzaMigliore = oggetto[QLatin1String("distanzaMigliore")].toInt();
    partita.migliore = oggetto[QLatin1String("migliore")].toString();
    if (const qlonglong ms = oggetto[QLatin1String("millisecondi")].toString().toLongLong(&ok); ok)
        partita.millisecondi = ms;
    partita.esito = LeggiEsito(oggetto[QLatin1String("esito")].toString());
    if (oggetto.contains(QLatin1String("grandi")))
        partita.grandi = oggetto[QLatin1String("grandi")].toInt();
    if (const QDate giorno = QDate::fromString(oggetto[QLatin1String("giorno")].toString(), Qt::ISODate);
        giorno.isValid())
        partita.giorno = giorno;
    return partita;
}

} // namespace

TAtteseRegistro::TAtteseRegistro() = default;

TAtteseRegistro::~TAtteseRegistro() = default;

void TAtteseRegistro::Apri(const QString& cartella, const QString& codice)
{
    cartella_ = cartella;
    file_ = QDir(cartella).filePath(QStringLiteral("in-attesa-%1.json").arg(codice));
}

bool TAtteseRegistro::HaFile() const
{
    return !file_.isEmpty();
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
void TAtteseRegistro::Adotta()
{
    const QDir cartella(cartella_);
    const QStringList nomi = cartella.entryList({QStringLiteral("in-attesa-*.json")}, QDir::Files, QDir::Name);
    for (const QString& nome : nomi) {
        const QString altro = cartella.filePath(nome);
        if (altro == file_)
            continue;
        QLockFile blocco(altro + QStringLiteral(".lock"));
        blocco.setStaleLockTime(0);   // a record open for hours still holds its lock
        if (!blocco.tryLock(0))
            continue;
        QFile file(altro);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonDocument documento = QJsonDocument::fromJson(file.readAll());
        file.close();
        if (!documento.isArray())
            continue;   // not ours to judge: left as it is
        const std::size_t prima = partite_.size();
        for (const QJsonValue& valore : documento.array()) {
            if (const auto partita = DaJson(valore.toObject()))
                partite_.push_back(*partita);
        }
        // Theirs goes only once ours holds the rounds.
        if (partite_.size() == prima || Scrivi())
            QFile::remove(altro);
    }
}

// The rounds waiting, written whole or not at all; no file when none waits.
bool TAtteseRegistro::Scrivi()
{
    if (file_.isEmpty())
        return false;
    if (partite_.empty()) {
        if (blocco_) {
            QFile::remove(file_);
            blocco_.reset();
        }
        return true;
    }
    if (!blocco_) {
        auto blocco = std::make_unique<QLockFile>(file_ + QStringLiteral(".lock"));
        if (!blocco->tryLock(0))
            return false;
        blocco_ = std::move(blocco);
    }
    QJsonArray elenco;
    for (const TTurnoRegistrato& partita : partite_)
        elenco.append(InJson(partita));
    QSaveFile file(file_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(elenco).toJson(QJsonDocument::Compact));
    return file.commit();
}
