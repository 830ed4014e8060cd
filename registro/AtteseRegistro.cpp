#include "AtteseRegistro.h"

#include <iterator>
#include <utility>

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
    // A lock with no file, left by a record killed before it wrote one: gone once free.
    for (const QString& nome : cartella.entryList({QStringLiteral("in-attesa-*.json.lock")}, QDir::Files)) {
        const QString file = cartella.filePath(nome.chopped(5));
        if (file == file_ || QFileInfo::exists(file))
            continue;
        QLockFile blocco(cartella.filePath(nome));
        blocco.setStaleLockTime(0);
        if (blocco.tryLock(0) && !QFileInfo::exists(file))
            blocco.unlock();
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
