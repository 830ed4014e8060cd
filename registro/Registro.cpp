#include "Registro.h"

#include <utility>

#include <QAbstractEventDispatcher>
#include <QDateTime>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QVariant>

#include "ColonneRegistro.h"
#include "DataCivile.h"
#include "DepositoRegistro.h"
#include "LetturaRegistro.h"
#include "SchemaRegistro.h"

namespace {

// How often a record with rounds waiting, or busy, tries again by itself.
constexpr int intervalloRiprova = 2000;

// Rounds stored in one transaction: one commit, one wait on the disk, for many; few
// enough that another trainer's save waits no longer than its busy timeout.
constexpr std::size_t perTransazione = 200;

// The row of a round over, as played now.
TTurnoRegistrato Riga(const TRisultatoTurno& risultato)
{
    TTurnoRegistrato partita;
    partita.codice = QString::fromStdString(risultato.codice);
    partita.quando = QDateTime::currentDateTimeUtc();
    partita.regole = risultato.regole;
    partita.secondi = risultato.secondi;
    partita.obiettivo = risultato.gioco.obiettivo;
    partita.numeri = risultato.gioco.numeri;
    partita.risposta = QString::fromStdString(risultato.risposta);
    partita.valore = risultato.valore;
    partita.punti = risultato.giudizio.punti;
    partita.distanzaMigliore = static_cast<std::int32_t>(risultato.giudizio.distanzaMigliore);
    partita.migliore = QString::fromStdString(risultato.migliore.operazione);
    partita.millisecondi = risultato.millisecondi;
    partita.esito = risultato.fine;
    partita.grandi = risultato.grandi;
    partita.suggerimenti = risultato.suggerimenti;
    if (risultato.giorno)
        partita.giorno = DataQt(*risultato.giorno);
    return partita;
}

} // namespace

TRegistro::TRegistro(const QString& cartella, TModo modo)
    : TRegistro(cartella, modo, QString())
{
}

TRegistro::TRegistro(const QString& cartella, TModo modo, const QString& riserva, TAvvio avvio)
    : database_(QDir(cartella).filePath(QStringLiteral("risultati.sqlite")),
                modo == TModo::solaLettura),
      riprova_(std::make_unique<QTimer>()),
      riserva_(riserva)
{
    riprova_->setInterval(intervalloRiprova);
    QObject::connect(riprova_.get(), &QTimer::timeout, riprova_.get(), [this] { RiprovaDaSolo(); });
    const bool sottofondo = avvio == TAvvio::inSottofondo;
    Inizia(cartella, !sottofondo);
    for (const TAtteseDaParte& daParte : daParte_)
        avviso_ += (avviso_.isEmpty() ? QString() : QStringLiteral(" ")) + TestoDaParte(daParte);
    ComponiAvviso();
    if (sottofondo && attese_.HaFile()) {
        sottofondo_ = true;
        // A record of its own does on its thread what this one would have done at
        // opening; what it cannot store stays in its file, which this one then takes.
        lavoro_ = std::thread([this, cartella, modo, riserva] {
            {
                TRegistro interno(cartella, modo, riserva, TAvvio::subito);
                daParteSottofondo_ = interno.AtteseDaParte();
            }
            QMetaObject::invokeMethod(riprova_.get(), [this] { FineSottofondo(); }, Qt::QueuedConnection);
        });
    }
    RiprovaSeServe();
}

void TRegistro::FineSottofondo()
{
    if (lavoro_.joinable())
        lavoro_.join();
    sottofondo_ = false;
    std::vector<TAtteseDaParte> nuovi = std::move(daParteSottofondo_);
    const std::size_t prima = daParte_.size();
    Adotta();
    nuovi.insert(nuovi.end(), daParte_.begin() + static_cast<std::ptrdiff_t>(prima), daParte_.end());
    daParte_.resize(prima);
    for (const TAtteseDaParte& daParte : nuovi) {
        daParte_.push_back(daParte);
        avviso_ += (avviso_.isEmpty() ? QString() : QStringLiteral(" ")) + TestoDaParte(daParte);
    }
    ComponiAvviso();
    Riapri();
    Svuota();
    attese_.Scrivi();
    RiprovaSeServe();
    Avvisa();
}

void TRegistro::Adotta()
{
    std::vector<TAtteseDaParte> daParte = attese_.Adotta();
    daParte_.insert(daParte_.end(), daParte.begin(), daParte.end());
}

// Opens or creates the database, setting aside one it cannot use, and stores what
// earlier records left waiting.
void TRegistro::Inizia(const QString& cartella, bool adotta)
{
    const QString nonSalvati = QStringLiteral("I risultati non verranno salvati.");
    if (!QDir().mkpath(cartella)) {
        avviso_ = QStringLiteral("Impossibile creare la cartella «%1». %2")
                      .arg(QDir::toNativeSeparators(cartella), nonSalvati);
        problema_ = TProblema::inaccessibile;
        return;
    }
    attese_.Apri(cartella, database_.Connessione().section(QLatin1Char('-'), 2), riserva_);
    if (adotta)
        Adotta();

    const QString nome = QDir::toNativeSeparators(database_.Percorso());
    TProblema apertura = database_.Apri();
    if (apertura == TProblema::illeggibile || apertura == TProblema::recente) {
        database_.Chiudi();
        const bool recente = apertura == TProblema::recente;
        const QString daParte = database_.MettiDaParte();
        if (daParte.isEmpty()) {
            avviso_ = (recente ? QStringLiteral("Il registro dei risultati «%1» è stato scritto da una "
                                                "versione più recente di Numerello e non è stato "
                                                "possibile metterlo da parte. %2")
                               : QStringLiteral("Il registro dei risultati «%1» non è leggibile e non è "
                                                "stato possibile metterlo da parte. %2"))
                          .arg(nome, nonSalvati);
            problema_ = apertura;
            return;
        }
        const QString motivo = recente
            ? QStringLiteral("è stato scritto da una versione più recente di Numerello")
            : database_.Estraneo() ? QStringLiteral("non è un registro di Numerello")
                        : QStringLiteral("è danneggiato o non è un database");
        avviso_ = QStringLiteral("Il registro dei risultati %1: è stato messo da parte come "
                                 "«%2» e ne è stato iniziato uno nuovo.")
                      .arg(motivo, QDir::toNativeSeparators(daParte));
        apertura = database_.Apri();
    }

    problema_ = apertura;
    QString perche;
    switch (apertura) {
    case TProblema::nessuno:
        break;
    case TProblema::occupato:
        // Nothing wrong with the file: the rounds wait, and the trainer counts them.
        break;
    case TProblema::solaLettura:
        perche = QStringLiteral("Il registro dei risultati «%1» è in sola lettura (il file o la sua "
                                "cartella): le partite restano in attesa finché non si potrà scrivere.")
                     .arg(nome);
        break;
    case TProblema::pieno:
        perche = QStringLiteral("Il disco del registro dei risultati «%1» è pieno: le partite restano "
                                "in attesa finché non ci sarà spazio.")
                     .arg(nome);
        break;
    default:
        database_.Chiudi();
        perche = QStringLiteral("Impossibile aprire o creare il registro dei risultati «%1». %2")
                     .arg(nome, nonSalvati);
        break;
    }
    if (!perche.isEmpty())
        avviso_ = avviso_.isEmpty() ? perche : avviso_ + QLatin1Char(' ') + perche;
    Svuota();
    attese_.Scrivi();
}

TRegistro::~TRegistro()
{
    // The background store ends first: its rounds are in its file until stored.
    if (lavoro_.joinable())
        lavoro_.join();
    // The last chance in this run; what still waits stays in its file for the next.
    Svuota();
    attese_.Scrivi();
    database_.Chiudi();
}

bool TRegistro::Attivo() const
{
    return database_.Attivo();
}

const QString& TRegistro::Avviso() const
{
    return avvisoIntero_;
}

void TRegistro::ComponiAvviso()
{
    avvisoIntero_ = avviso_.isEmpty() || avvisoSfida_.isEmpty() ? avviso_ + avvisoSfida_
                                                                : avviso_ + QLatin1Char(' ') + avvisoSfida_;
}

const std::vector<TAtteseDaParte>& TRegistro::AtteseDaParte() const
{
    return daParte_;
}

std::size_t TRegistro::PartiteDaParte() const
{
    std::size_t partite = 0;
    for (const TAtteseDaParte& daParte : daParte_)
        partite += daParte.partite.value_or(0);
    return partite;
}

std::size_t TRegistro::NonSalvate() const
{
    return attese_.HaFile() ? attese_.NonScritte() : attese_.Quante();
}

bool TRegistro::InSottofondo() const
{
    return sottofondo_;
}

TProblema TRegistro::Problema() const
{
    return problema_;
}

std::size_t TRegistro::InAttesa() const
{
    return attese_.Quante();
}

TSalvataggio TRegistro::Salva(const TRisultatoTurno& risultato)
{
    const TSalvataggio salvataggio = Salva(Riga(risultato));
    // Only once the round is kept: until then its start stands for it.
    if (salvataggio)
        attese_.Finito(salvataggio.riga.codice);
    return salvataggio;
}

QString TRegistro::Iniziato(const TRisultatoTurno& abbandono)
{
    TTurnoRegistrato inizio = Riga(abbandono);
    if (inizio.codice.isEmpty())
        inizio.codice = NuovoCodice();
    // Nothing of the answer beside the record while the round runs.
    inizio.migliore.clear();
    inizio.distanzaMigliore = 0;
    const QString codice = inizio.codice;
    const std::optional<QDate> giorno = inizio.giorno;
    if (attese_.HaFile())
        attese_.Inizia(std::move(inizio));
    if (giorno)
        Reclama(*giorno, codice);
    return codice;
}

std::optional<bool> TRegistro::Reclama(const QDate& giorno, const QString& codice)
{
    if (const auto nota = giornate_.find(codice); nota != giornate_.end())
        return nota->second;
    // A date this record saw claimed, or is to claim for an earlier start: not this round's.
    if (const auto padrone = padroni_.find(giorno); padrone != padroni_.end() && padrone->second != codice) {
        giornate_[codice] = false;
        return false;
    }
    Riapri();
    if (database_.Attivo() && ReclamaInAttesa()) {
        const TReclamo reclamo = ::Reclama(database_.Connessione(), giorno, codice);
        if (reclamo.padrone) {
            padroni_[giorno] = *reclamo.padrone;
            return giornate_[codice] = *reclamo.padrone == codice;
        }
        problema_ = reclamo.problema;
    }
    padroni_[giorno] = codice;
    reclami_.emplace_back(giorno, codice);
    RiprovaSeServe();
    return std::nullopt;
}

std::optional<bool> TRegistro::Giornata(const QString& codice) const
{
    const auto nota = giornate_.find(codice);
    return nota != giornate_.end() ? std::optional(nota->second) : std::nullopt;
}

bool TRegistro::ReclamaInAttesa()
{
    while (!reclami_.empty()) {
        const auto& [giorno, codice] = reclami_.front();
        const TReclamo reclamo = ::Reclama(database_.Connessione(), giorno, codice);
        if (!reclamo.padrone) {
            problema_ = reclamo.problema;
            return false;
        }
        padroni_[giorno] = *reclamo.padrone;
        giornate_[codice] = *reclamo.padrone == codice;
        reclami_.erase(reclami_.begin());
    }
    return true;
}

std::size_t TRegistro::Iniziate() const
{
    return attese_.Iniziate().size();
}

TSalvataggio TRegistro::Salva(const TTurnoRegistrato& partita)
{
    TTurnoRegistrato attesa = partita;
    if (attesa.codice.isEmpty())
        attesa.codice = NuovoCodice();
    // The time of play, not of the save that finally stores it.
    if (!attesa.quando.isValid())
        attesa.quando = QDateTime::currentDateTimeUtc();
    TSalvataggio salvataggio;
    salvataggio.riga = attesa;
    attese_.Aggiungi(std::move(attesa));
    Riapri();
    const std::optional<bool> delGiorno = Svuota();
    const bool scritte = attese_.Scrivi();
    RiprovaSeServe();
    // Kept for this run to store only where the record may yet take it; a file that
    // cannot be opened at all keeps the round for a later start, after a repair.
    const bool riprende = database_.Attivo() || Passeggero(problema_);
    salvataggio.salvata = delGiorno.has_value();
    salvataggio.delGiorno = delGiorno.value_or(false);
    if (delGiorno && attesa.giorno)
        giornate_[salvataggio.riga.codice] = *delGiorno;
    salvataggio.inAttesa = !delGiorno && scritte && riprende;
    return salvataggio;
}

bool TRegistro::Riprova()
{
    const std::size_t prima = attese_.Quante();
    Riapri();
    Svuota();
    if (attese_.Quante() != prima)
        attese_.Scrivi();
    RiprovaSeServe();
    return attese_.Vuote();
}

int TRegistro::QuandoCambia(std::function<void()> avviso)
{
    const int chiave = prossimoAscolto_++;
    ascolti_.emplace(chiave, std::move(avviso));
    RiprovaSeServe();
    return chiave;
}

void TRegistro::NonAvvisare(int chiave)
{
    ascolti_.erase(chiave);
    RiprovaSeServe();
}

void TRegistro::RiprovaDaSolo()
{
    const std::size_t prima = attese_.Quante();
    const TProblema problema = problema_;
    Riprova();
    if (attese_.Quante() != prima || problema_ != problema)
        Avvisa();
}

void TRegistro::Avvisa()
{
    // A copy: a listener may stop listening meanwhile.
    const auto ascolti = ascolti_;
    for (const auto& [chiave, avviso] : ascolti)
        avviso();
}

// A record busy at opening is tried again too, so that its figures can be read.
// Only for a caller that listens: one that does not may be retrying by itself, and
// would miss the change. Without an event loop on this thread nothing would run the timer.
void TRegistro::RiprovaSeServe()
{
    const bool serve = attese_.Quante() > 0 || !reclami_.empty() || problema_ == TProblema::occupato;
    if (serve && !ascolti_.empty() && QAbstractEventDispatcher::instance()) {
        if (!riprova_->isActive())
            riprova_->start();
    } else {
        riprova_->stop();
    }
}

// Opens the record again when what kept it closed may have passed.
void TRegistro::Riapri()
{
    if (database_.Attivo() || !Passeggero(problema_) || !attese_.HaFile())
        return;
    TProblema apertura = TProblema::nessuno;
    if (database_.Leggibile()) {
        // Already checked as this program's record: only the write lock was missing.
        apertura = database_.Prepara();
    } else {
        database_.Chiudi();
        apertura = database_.Apri();
    }
    // Found unusable in the meantime: left as it is for the next start to set aside.
    if (apertura != TProblema::nessuno && !Passeggero(apertura))
        database_.Chiudi();
    problema_ = apertura;
}

// Stores the rounds waiting, oldest first, many to a transaction. Stops at the first
// transaction that meets a busy, read-only or full record; one the table refuses stays
// waiting and the others go on. The last one's day flag when it went in.
std::optional<bool> TRegistro::Svuota()
{
    // The claims first: a round stored claims its date only when no earlier start did.
    if (!database_.Attivo() || !ReclamaInAttesa())
        return std::nullopt;
    const std::vector<TTurnoRegistrato>& attese = attese_.Partite();
    const TDeposito deposito = Deposita(database_.Connessione(), attese, perTransazione);
    problema_ = deposito.problema;
    std::vector<TTurnoRegistrato> rifiutate;
    for (const std::size_t i : deposito.rifiutate)
        rifiutate.push_back(attese[i]);
    attese_.Restano(deposito.fatte, std::move(rifiutate));
    return deposito.ultimo;
}

TRiepilogo TRegistro::Riepilogo(TRegole regole, QDate oggi) const
{
    if (!database_.Leggibile())
        return {};
    return TLetturaRegistro(database_.Connessione()).Riepilogo(regole, oggi).value_or(TRiepilogo{});
}

std::optional<bool> TRegistro::GiornoIniziato(const QDate& giorno) const
{
    // A claim still waiting for the record counts as well.
    if (padroni_.contains(giorno))
        return true;
    if (!database_.Leggibile())
        return std::nullopt;
    return TLetturaRegistro(database_.Connessione()).Iniziato(giorno);
}

std::vector<TTurnoRegistrato> TRegistro::Risultati() const
{
    if (!database_.Leggibile())
        return {};
    return TLetturaRegistro(database_.Connessione()).Risultati().value_or(std::vector<TTurnoRegistrato>{});
}

std::optional<bool> TRegistro::DelGiorno(const TTurnoRegistrato& partita) const
{
    if (!database_.Leggibile())
        return std::nullopt;
    return TLetturaRegistro(database_.Connessione()).DelGiorno(partita);
}

std::vector<std::int32_t> TRegistro::UltimiPunti(std::int32_t quanti) const
{
    if (!database_.Leggibile())
        return {};
    return TLetturaRegistro(database_.Connessione()).Ultimi(quanti, std::nullopt).value_or(std::vector<std::int32_t>{});
}

std::vector<std::int32_t> TRegistro::UltimiPunti(std::int32_t quanti, TRegole regole) const
{
    if (!database_.Leggibile())
        return {};
    return TLetturaRegistro(database_.Connessione()).Ultimi(quanti, regole).value_or(std::vector<std::int32_t>{});
}

TQuadro TRegistro::Quadro(std::int32_t quanti, QDate oggi) const
{
    if (!database_.Leggibile()) {
        TQuadro quadro;
        quadro.problema = problema_ != TProblema::nessuno ? problema_ : TProblema::inaccessibile;
        return quadro;
    }
    return TLetturaRegistro(database_.Connessione()).Quadro(quanti, oggi);
}
