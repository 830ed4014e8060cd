#include "Sfida.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "Espressione.h"
#include "Gettone.h"
#include "Giorno.h"
#include "Giudizio.h"
#include "Migliore.h"
#include "NomeGiocatore.h"
#include "TempoImpiegato.h"

namespace {

constexpr auto tempoMassimo = std::numeric_limits<std::int64_t>::max();

// Totals of time stop at the largest value rather than wrap.
std::int64_t Somma(std::int64_t a, std::int64_t b)
{
    return a > tempoMassimo - b ? tempoMassimo : a + b;
}

// Most points first, then the shorter time.
template <class T>
bool Davanti(const T& a, const T& b)
{
    return a.punti != b.punti ? a.punti > b.punti : a.millisecondi < b.millisecondi;
}

} // namespace

TSfida::TSfida(TImpostazioniSfida impostazioni, TCasuale casuale, TOrologio orologio, TSeparatori separatori)
    : impostazioni_(Valide(impostazioni) ? std::move(impostazioni) : TImpostazioniSfida{}),
      casuale_(std::move(casuale)),
      orologio_(std::move(orologio)),
      separatori_(std::move(separatori)),
      codice_(NuovoCodiceStanza())
{
}

bool TSfida::Valide(const TImpostazioniSfida& impostazioni)
{
    const bool turni = impostazioni.turni >= turniMinimi && impostazioni.turni <= turniMassimi;
    const bool secondi
        = std::find(tempiOfferti.begin(), tempiOfferti.end(), impostazioni.secondi) != tempiOfferti.end();
    const bool grandi = !impostazioni.grandi || (*impostazioni.grandi >= 0 && *impostazioni.grandi <= grandiMassimi);
    return turni && secondi && grandi;
}

bool TSfida::Imposta(const TImpostazioniSfida& impostazioni)
{
    if (fase_ != TFaseSfida::attesa || !Valide(impostazioni))
        return false;
    impostazioni_ = impostazioni;
    return true;
}

void TSfida::Giorno(std::chrono::year_month_day data)
{
    giorno_ = data;
}

TIngresso TSfida::Entra(std::string_view codice, std::string_view nome)
{
    if (!StessoCodice(codice, codice_))
        return {{}, "Il codice della stanza non è giusto.", TRifiutoIngresso::codice};
    if (fase_ == TFaseSfida::finita)
        return {{}, "La sfida è finita: non si entra più.", TRifiutoIngresso::finita};
    auto letto = LeggiNome(nome);
    if (!letto.motivo.empty())
        return {{}, std::move(letto.motivo), TRifiutoIngresso::nome};
    const auto stesso = [&](const std::string& altro) { return StessoNome(altro, letto.nome); };
    if (std::any_of(nomiEsclusi_.begin(), nomiEsclusi_.end(), stesso))
        return {{}, "Questo nome è stato escluso dalla sfida.", TRifiutoIngresso::nomeEscluso};
    if (std::any_of(giocatori_.begin(), giocatori_.end(), [&](const TGiocatore& g) { return stesso(g.nome); }))
        return {{}, "Questo nome c'è già nella stanza: scegline un altro.", TRifiutoIngresso::nomePreso};
    if (giocatori_.size() >= static_cast<std::size_t>(giocatoriMassimi))
        return {{}, "La stanza è piena: al massimo " + std::to_string(giocatoriMassimi) + " giocatori.",
                TRifiutoIngresso::stanzaPiena};

    TGiocatore giocatore;
    giocatore.nome = std::move(letto.nome);
    // 128 bits never meet twice in practice; the check costs nothing.
    do
        giocatore.gettone = NuovoGettone();
    while (Giocatore(giocatore.gettone)
           || std::find(gettoniEsclusi_.begin(), gettoniEsclusi_.end(), giocatore.gettone) != gettoniEsclusi_.end());
    // A round on is played by those who were there when it started.
    giocatore.dalTurno = numeroTurno_ + 1;
    giocatori_.push_back(giocatore);
    return {giocatore.gettone, {}, TRifiutoIngresso::nessuno};
}

std::optional<std::string> TSfida::Rientra(std::string_view gettone) const
{
    const auto* giocatore = Giocatore(gettone);
    if (!giocatore)
        return std::nullopt;
    return giocatore->nome;
}

bool TSfida::Rimuovi(std::string_view nome)
{
    const auto trovato = std::find_if(giocatori_.begin(), giocatori_.end(),
                                      [&](const TGiocatore& g) { return StessoNome(g.nome, nome); });
    if (trovato == giocatori_.end())
        return false;
    gettoniEsclusi_.push_back(trovato->gettone);
    nomiEsclusi_.push_back(trovato->nome);
    if (const auto giocata = giocate_.find(trovato->gettone); giocata != giocate_.end()) {
        if (giocata->second.consegna)
            --consegnate_;
        giocate_.erase(giocata);
    }
    giocatori_.erase(trovato);
    if (fase_ == TFaseSfida::turno)
        ChiudiSeConsegnate();
    return true;
}

bool TSfida::IniziaTurno()
{
    if ((fase_ != TFaseSfida::attesa && fase_ != TFaseSfida::risultati) || giocatori_.empty()
        || numeroTurno_ >= turniTotali())
        return false;
    if (impostazioni_.delGiorno) {
        if (!giorno_)
            return false;
        giornoGiocato_ = giorno_;
        gioco_ = GiocoDelGiorno(*giorno_);
    } else {
        gioco_ = impostazioni_.grandi ? EstraiConGrandi(casuale_, *impostazioni_.grandi) : EstraiGioco(casuale_);
    }
    // Worked out before the clock starts, so that the end of a round has only the judging to do.
    migliore_ = MiglioreRisposta(gioco_.numeri, gioco_.obiettivo, impostazioni_.regole);
    ++numeroTurno_;
    giocate_.clear();
    consegnate_ = 0;
    for (const auto& giocatore : giocatori_)
        giocate_.emplace(giocatore.gettone, TGiocata{TTessere(gioco_.numeri, impostazioni_.regole), std::nullopt});
    fase_ = TFaseSfida::turno;
    inizio_ = orologio_();
    return true;
}

std::string TSfida::Passo(std::string_view gettone, std::size_t prima, TOperatore operatore, std::size_t seconda)
{
    std::string motivo;
    auto* giocata = Giocata(gettone, "Tempo scaduto.", motivo);
    if (!giocata)
        return motivo;
    if (operatore > diviso)
        return "Operazione sconosciuta.";
    motivo = giocata->tessere.Combina(prima, operatore, seconda);
    return motivo.empty() ? motivo : motivo + ".";
}

std::string TSfida::Annulla(std::string_view gettone)
{
    std::string motivo;
    auto* giocata = Giocata(gettone, "Tempo scaduto.", motivo);
    if (!giocata)
        return motivo;
    return giocata->tessere.Annulla() ? std::string() : "Non c'è nessun passaggio da annullare.";
}

std::string TSfida::Azzera(std::string_view gettone)
{
    std::string motivo;
    auto* giocata = Giocata(gettone, "Tempo scaduto.", motivo);
    if (!giocata)
        return motivo;
    giocata->tessere.Azzera();
    return {};
}

std::string TSfida::Consegna(std::string_view gettone)
{
    std::string motivo;
    auto* giocata = Giocata(gettone, "Tempo scaduto: risposta non accettata.", motivo);
    if (!giocata)
        return motivo;
    auto testo = giocata->tessere.Testo();
    if (testo.empty())
        return "Non c'è ancora niente da consegnare: combina prima le tessere.";
    // The trainer's reader decides what counts as an answer, on the tile's own text.
    const auto lettura = LeggiEspressione(testo, gioco_.numeri, impostazioni_.regole);
    if (!lettura.valida)
        return lettura.problema + ".";
    TRispostaSfida risposta;
    risposta.nome = Giocatore(gettone)->nome;
    risposta.risposta = std::move(testo);
    risposta.valore = lettura.valore;
    risposta.millisecondi = Durata();
    risposta.consegnata = true;
    giocata->consegna = std::move(risposta);
    ++consegnate_;
    ChiudiSeConsegnate();
    return {};
}

bool TSfida::ControllaTempo()
{
    const auto rimasti = Rimasti();
    if (!rimasti || *rimasti > 0)
        return false;
    Chiudi();
    return true;
}

bool TSfida::ChiudiTurno()
{
    if (fase_ != TFaseSfida::turno)
        return false;
    Chiudi();
    return true;
}

std::int32_t TSfida::turniTotali() const
{
    return impostazioni_.delGiorno ? 1 : impostazioni_.turni;
}

std::optional<std::int64_t> TSfida::Rimasti() const
{
    if (fase_ != TFaseSfida::turno || impostazioni_.secondi <= 0)
        return std::nullopt;
    const std::int64_t tempo = std::int64_t{impostazioni_.secondi} * 1000;
    return tempo - std::min(Trascorsi(), tempo);
}

std::int32_t TSfida::InGioco() const
{
    return fase_ == TFaseSfida::turno ? static_cast<std::int32_t>(giocate_.size()) : 0;
}

std::int32_t TSfida::Consegnate() const
{
    return fase_ == TFaseSfida::turno ? consegnate_ : 0;
}

const TTessere* TSfida::Tavola(std::string_view gettone) const
{
    if (fase_ != TFaseSfida::turno)
        return nullptr;
    const auto giocata = giocate_.find(gettone);
    return giocata == giocate_.end() ? nullptr : &giocata->second.tessere;
}

bool TSfida::HaConsegnato(std::string_view gettone) const
{
    if (fase_ != TFaseSfida::turno)
        return false;
    const auto giocata = giocate_.find(gettone);
    return giocata != giocate_.end() && giocata->second.consegna;
}

std::vector<TPostoClassifica> TSfida::Classifica() const
{
    std::vector<TPostoClassifica> classifica;
    classifica.reserve(giocatori_.size());
    for (const auto& giocatore : giocatori_)
        classifica.push_back({0, giocatore.nome, giocatore.punti, giocatore.millisecondi});
    // Stable: players level on both keep the order they joined in, under one place.
    std::stable_sort(classifica.begin(), classifica.end(), Davanti<TPostoClassifica>);
    for (std::size_t i = 0; i < classifica.size(); ++i) {
        auto& posto = classifica[i];
        const bool pari = i > 0 && !Davanti(classifica[i - 1], posto);
        posto.posizione = pari ? classifica[i - 1].posizione : static_cast<std::int32_t>(i + 1);
    }
    return classifica;
}

std::string TSfida::TestoClassifica() const
{
    std::string testo;
    for (const auto& posto : Classifica()) {
        testo += std::to_string(posto.posizione) + ". " + posto.nome + " — " + std::to_string(posto.punti)
                 + (posto.punti == 1 ? " punto (" : " punti (") + TestoDurata(posto.millisecondi, separatori_)
                 + ")\n";
    }
    return testo;
}

TRisultatoSfida TSfida::Risultato() const
{
    TRisultatoSfida risultato;
    risultato.codice = codice_;
    risultato.impostazioni = impostazioni_;
    if (impostazioni_.delGiorno)
        risultato.giorno = giornoGiocato_ ? giornoGiocato_ : giorno_;
    risultato.turni = turni_;
    risultato.classifica = Classifica();
    risultato.completa = fase_ == TFaseSfida::finita;
    return risultato;
}

const TGiocatore* TSfida::Giocatore(std::string_view gettone) const
{
    const auto trovato = std::find_if(giocatori_.begin(), giocatori_.end(),
                                      [&](const TGiocatore& g) { return g.gettone == gettone; });
    return trovato == giocatori_.end() ? nullptr : &*trovato;
}

TSfida::TGiocata* TSfida::Giocata(std::string_view gettone, std::string_view scaduto, std::string& motivo)
{
    if (!Giocatore(gettone)) {
        motivo = "Non sei un giocatore di questa sfida.";
        return nullptr;
    }
    if (fase_ != TFaseSfida::turno) {
        motivo = "Nessun turno in corso.";
        return nullptr;
    }
    const auto giocata = giocate_.find(gettone);
    if (giocata == giocate_.end()) {
        motivo = "Sei entrato a turno iniziato: giochi dal prossimo.";
        return nullptr;
    }
    if (giocata->second.consegna) {
        motivo = "Hai già consegnato la tua risposta.";
        return nullptr;
    }
    if (const auto rimasti = Rimasti(); rimasti && *rimasti == 0) {
        motivo = scaduto;
        return nullptr;
    }
    return &giocata->second;
}

std::int64_t TSfida::Trascorsi() const
{
    const std::int64_t adesso = orologio_();
    if (adesso <= inizio_)
        return 0;
    // The difference of two int64 may not fit one; in unsigned arithmetic it is exact.
    const auto differenza = static_cast<std::uint64_t>(adesso) - static_cast<std::uint64_t>(inizio_);
    return differenza > static_cast<std::uint64_t>(tempoMassimo) ? tempoMassimo
                                                                 : static_cast<std::int64_t>(differenza);
}

std::int64_t TSfida::Durata() const
{
    const std::int64_t trascorsi = Trascorsi();
    return impostazioni_.secondi > 0 ? std::min(trascorsi, std::int64_t{impostazioni_.secondi} * 1000) : trascorsi;
}

void TSfida::ChiudiSeConsegnate()
{
    if (consegnate_ >= static_cast<std::int32_t>(giocate_.size()))
        Chiudi();
}

void TSfida::Chiudi()
{
    TTurnoSfida turno;
    turno.numero = numeroTurno_;
    turno.gioco = gioco_;
    turno.migliore = std::move(migliore_);
    const std::int64_t durata = Durata();
    for (auto& giocatore : giocatori_) {
        const auto giocata = giocate_.find(giocatore.gettone);
        if (giocata == giocate_.end())
            continue;
        TRispostaSfida risposta;
        if (giocata->second.consegna) {
            risposta = std::move(*giocata->second.consegna);
        } else {
            // Not handed in: the tile the player stood on counts when it is an answer.
            risposta.nome = giocatore.nome;
            risposta.millisecondi = durata;
            const auto testo = giocata->second.tessere.Testo();
            const auto lettura = LeggiEspressione(testo, gioco_.numeri, impostazioni_.regole);
            if (!testo.empty() && lettura.valida) {
                risposta.risposta = testo;
                risposta.valore = lettura.valore;
            }
        }
        // The trainer's judge, against the best answer of the round's rules.
        const auto giudizio = Giudica(gioco_.obiettivo, risposta.valore, turno.migliore);
        risposta.distanza = giudizio.distanza;
        risposta.punti = giudizio.punti;
        giocatore.punti += risposta.punti;
        if (risposta.punti > 0)
            giocatore.millisecondi = Somma(giocatore.millisecondi, risposta.millisecondi);
        turno.risposte.push_back(std::move(risposta));
    }
    std::stable_sort(turno.risposte.begin(), turno.risposte.end(), Davanti<TRispostaSfida>);
    turni_.push_back(std::move(turno));
    giocate_.clear();
    consegnate_ = 0;
    fase_ = numeroTurno_ >= turniTotali() ? TFaseSfida::finita : TFaseSfida::risultati;
}
