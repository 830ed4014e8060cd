/*
 * Runs one match in a room, from joining to the last round's standing. Entra, Rimuovi and Rientra
 * manage giocatori_, with a random token for each player. IniziaTurno draws the game and opens one
 * TGiocata per player in giocate_, keyed by token. Passo, Annulla, Azzera and Consegna act on that
 * TGiocata through Giocata(), which runs the checks. A round ends in Chiudi, whether every player
 * handed in, the clock ran out or the host closed it. Chiudi judges everyone, adds points and time
 * to each TGiocatore, appends a TTurnoSfida to turni_ and empties giocate_. Classifica and
 * Risultato read what has piled up there.
 */
#include "Sfida.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "Gettone.h"
#include "Giorno.h"
#include "Migliore.h"
#include "TempoImpiegato.h"

namespace {

// The ceiling where time totals stop.
constexpr auto tempoMassimo = std::numeric_limits<std::int64_t>::max();

// Totals of time stop at the largest value rather than wrap.
std::int64_t Somma(std::int64_t a, std::int64_t b)
{
    // Tests a > max − b instead of a + b > max, so the test itself cannot overflow; it assumes b
    // is not negative. With a = max − 10 and b = 20, the result is max.
    return a > tempoMassimo - b ? tempoMassimo : a + b;
}

// Most points first, then the shorter time.
bool Davanti(std::int32_t puntiA, std::int64_t millisecondiA, std::int32_t puntiB, std::int64_t millisecondiB)
{
    // Points decide first; only equal points compare time. For example, 10 points in 9000 ms come
    // before 7 points in 1000 ms.
    return puntiA != puntiB ? puntiA > puntiB : millisecondiA < millisecondiB;
}

bool Davanti(const TPostoClassifica& a, const TPostoClassifica& b)
{
    return Davanti(a.punti, a.millisecondi, b.punti, b.millisecondi);
}

bool Davanti(const TRispostaSfida& a, const TRispostaSfida& b)
{
    return Davanti(a.risultato.giudizio.punti, a.risultato.millisecondi, b.risultato.giudizio.punti,
                   b.risultato.millisecondi);
}

} // namespace

// Invalid settings are swapped for the defaults rather than refused, so a match always starts from
// settings Valide accepts. The room code is drawn once, here.
TSfida::TSfida(TImpostazioniSfida impostazioni, TCasuale casuale, TOrologio orologio, TRegoleNomi nomi,
               TSeparatori separatori)
    : impostazioni_(Valide(impostazioni) ? std::move(impostazioni) : TImpostazioniSfida{}),
      casuale_(std::move(casuale)),
      orologio_(std::move(orologio)),
      nomi_(std::move(nomi)),
      separatori_(std::move(separatori)),
      codice_(NuovoCodiceStanza())
{
}

// Rounds must fall in turniMinimi … turniMassimi, and seconds must be one of tempiOfferti exactly.
bool TSfida::Valide(const TImpostazioniSfida& impostazioni)
{
    const bool turni = impostazioni.turni >= turniMinimi && impostazioni.turni <= turniMassimi;
    const bool secondi
        = std::find(tempiOfferti.begin(), tempiOfferti.end(), impostazioni.secondi) != tempiOfferti.end();
    // No count of large numbers passes; a count must lie in 0 … grandiMassimi.
    const bool grandi = !impostazioni.grandi || (*impostazioni.grandi >= 0 && *impostazioni.grandi <= grandiMassimi);
    return turni && secondi && grandi;
}

bool TSfida::Imposta(const TImpostazioniSfida& impostazioni)
{
    // Settings lock once the first round starts, because every later round and the record read
    // impostazioni_.
    if (fase_ != TFaseSfida::attesa || !Valide(impostazioni))
        return false;
    impostazioni_ = impostazioni;
    return true;
}

void TSfida::Giorno(std::chrono::year_month_day data)
{
    giorno_ = data;
}

// The checks run in a fixed order and only the first failure is reported. A wrong code is caught
// before anything about the name, so the caller can tell code-guessing apart from name problems.
TIngresso TSfida::Entra(std::string_view codice, std::string_view nome)
{
    if (!StessoCodice(codice, codice_))
        return {{}, "Il codice della stanza non è giusto.", TRifiutoIngresso::codice};
    if (fase_ == TFaseSfida::finita)
        return {{}, "La sfida è finita: non si entra più.", TRifiutoIngresso::finita};
    auto letto = nomi_.leggi(nome);
    if (!letto.motivo.empty())
        return {{}, std::move(letto.motivo), TRifiutoIngresso::nome};
    // Both the excluded and the present names are compared with the injected rules on the name as
    // read, not as typed. A name that merely looks like a removed one is refused too.
    const auto stesso = [&](const std::string& altro) { return nomi_.stesso(altro, letto.nome); };
    if (std::any_of(nomiEsclusi_.begin(), nomiEsclusi_.end(), stesso))
        return {{}, "Questo nome è stato escluso dalla sfida.", TRifiutoIngresso::nomeEscluso};
    if (std::any_of(giocatori_.begin(), giocatori_.end(), [&](const TGiocatore& g) { return stesso(g.nome); }))
        return {{}, "Questo nome c'è già nella stanza: scegline un altro.", TRifiutoIngresso::nomePreso};
    // The size check comes after the name checks, so a full room still reports a taken name as
    // taken.
    if (giocatori_.size() >= static_cast<std::size_t>(giocatoriMassimi))
        return {{}, "La stanza è piena: al massimo " + std::to_string(giocatoriMassimi) + " giocatori.",
                TRifiutoIngresso::stanzaPiena};

    TGiocatore giocatore;
    giocatore.nome = std::move(letto.nome);
    // 128 bits never meet twice in practice; the check costs nothing.
    do
        giocatore.gettone = NuovoGettone();
    // Draws again if the token belongs to a player present or to a removed one, so a removed
    // player's token never becomes valid again.
    while (Giocatore(giocatore.gettone)
           || std::find(gettoniEsclusi_.begin(), gettoniEsclusi_.end(), giocatore.gettone) != gettoniEsclusi_.end());
    // A round on is played by those who were there when it started.
    giocatore.dalTurno = numeroTurno_ + 1;
    // Joining mid-round records the player in giocatori_ only. With no entry in giocate_, the
    // player stays out of that round's play and closing. For example, joining during round 2 gives
    // dalTurno 3.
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
                                      [&](const TGiocatore& g) { return nomi_.stesso(g.nome, nome); });
    if (trovato == giocatori_.end())
        return false;
    // The token and the name as kept go on the exclusion lists, so neither Entra nor the token
    // checks let the player back.
    gettoniEsclusi_.push_back(trovato->gettone);
    nomiEsclusi_.push_back(trovato->nome);
    // The player's play in the round on is dropped, so Chiudi finds no entry for it and the
    // round's counts no longer wait for it.
    if (const auto giocata = giocate_.find(trovato->gettone); giocata != giocate_.end())
        giocate_.erase(giocata);
    giocatori_.erase(trovato);
    // With that player gone, everyone left may already have handed in. If nobody is left, InGioco
    // and Consegnate are both 0, which also closes the round.
    if (fase_ == TFaseSfida::turno)
        ChiudiSeConsegnate();
    return true;
}

bool TSfida::IniziaTurno()
{
    // A new round may start from attesa or risultati only, with at least one player, and while
    // rounds remain. A game-of-the-day match allows one round.
    if ((fase_ != TFaseSfida::attesa && fase_ != TFaseSfida::risultati) || giocatori_.empty()
        || numeroTurno_ >= turniTotali())
        return false;
    if (impostazioni_.delGiorno) {
        if (!giorno_)
            return false;
        // Keeps the date actually played, so a later call to Giorno does not change the date
        // reported for this match.
        giornoGiocato_ = giorno_;
        gioco_ = GiocoDelGiorno(*giorno_);
    } else {
        gioco_ = impostazioni_.grandi ? EstraiConGrandi(casuale_, *impostazioni_.grandi) : EstraiGioco(casuale_);
    }
    // Worked out before the clock starts, so that the end of a round has only the judging to do.
    migliore_ = MiglioreRisposta(gioco_.numeri, gioco_.obiettivo, impostazioni_.regole);
    ++numeroTurno_;
    giocate_.clear();
    // A game-of-the-day round passes no count of large numbers, and only such a round passes a
    // date.
    const auto grandi = impostazioni_.delGiorno ? std::nullopt : impostazioni_.grandi;
    const auto giorno = impostazioni_.delGiorno ? giornoGiocato_ : std::nullopt;
    for (const auto& giocatore : giocatori_) {
        // Every player present, late joiners included, gets a fresh TGiocata bound to the same
        // clock, so all the clocks start together.
        auto& giocata = giocate_.emplace(giocatore.gettone, TGiocata(orologio_)).first->second;
        giocata.Inizia(gioco_, impostazioni_.regole, impostazioni_.secondi, grandi, giorno);
    }
    fase_ = TFaseSfida::turno;
    return true;
}

std::string TSfida::Passo(std::string_view gettone, std::size_t prima, TOperatore operatore, std::size_t seconda)
{
    std::string motivo;
    auto* giocata = Giocata(gettone, "Tempo scaduto.", motivo);
    if (!giocata)
        return motivo;
    // Operators after diviso are refused here before the tiles see them.
    if (operatore > diviso)
        return "Operazione sconosciuta.";
    motivo = giocata->Combina(prima, operatore, seconda);
    // Combina's reason comes back without a full stop. It gets one here, so every refusal reads as
    // one sentence.
    return motivo.empty() ? motivo : motivo + ".";
}

std::string TSfida::Annulla(std::string_view gettone)
{
    std::string motivo;
    auto* giocata = Giocata(gettone, "Tempo scaduto.", motivo);
    if (!giocata)
        return motivo;
    // Annulla reports false when there is no step to undo.
    return giocata->Annulla() ? std::string() : "Non c'è nessun passaggio da annullare.";
}

std::string TSfida::Azzera(std::string_view gettone)
{
    std::string motivo;
    auto* giocata = Giocata(gettone, "Tempo scaduto.", motivo);
    if (!giocata)
        return motivo;
    giocata->Azzera();
    return {};
}

std::string TSfida::Consegna(std::string_view gettone)
{
    const std::string scaduto = "Tempo scaduto: risposta non accettata.";
    // The clock ended the round a moment before the hand-in arrived.
    if (const auto* giocatore = Giocatore(gettone); giocatore && fase_ != TFaseSfida::turno && Tardiva(*giocatore))
        return scaduto;
    // Passes the longer time-out message, so a player whose own clock reached zero learns the
    // answer was not accepted.
    std::string motivo;
    auto* giocata = Giocata(gettone, scaduto, motivo);
    if (!giocata)
        return motivo;
    // The tiles wrote their expression as the answer; the trainer's reader decides what
    // counts as one.
    if (giocata->testo().empty())
        return "Non c'è ancora niente da consegnare: combina prima le tessere.";
    // An expression built but not valid returns the reader's problem as the refusal, and the
    // hand-in is not taken.
    if (!giocata->lettura().valida)
        return giocata->lettura().problema + ".";
    giocata->Consegna();
    // A hand-in may be the last one awaited, so the round can close right here.
    ChiudiSeConsegnate();
    return {};
}

bool TSfida::ControllaTempo()
{
    const auto rimasti = Rimasti();
    // No value means no round on or no clock, so only a clock at zero or below ends the round.
    if (!rimasti || *rimasti > 0)
        return false;
    Chiudi(TChiusuraTurno::tempo);
    return true;
}

bool TSfida::ChiudiTurno()
{
    if (fase_ != TFaseSfida::turno)
        return false;
    Chiudi(TChiusuraTurno::ospite);
    return true;
}

std::int32_t TSfida::turniTotali() const
{
    // A game-of-the-day match always has one round, whatever impostazioni_.turni says.
    return impostazioni_.delGiorno ? 1 : impostazioni_.turni;
}

std::optional<std::int64_t> TSfida::Rimasti() const
{
    // Every player's clock started with the round.
    if (fase_ != TFaseSfida::turno || giocate_.empty())
        return std::nullopt;
    // The clocks started together, so the first player's remaining time stands for all of them.
    return giocate_.begin()->second.TempoRimasto();
}

std::int32_t TSfida::InGioco() const
{
    // Both counts read giocate_, which holds the round's players only while a round is on, so
    // outside one both are 0.
    return fase_ == TFaseSfida::turno ? static_cast<std::int32_t>(giocate_.size()) : 0;
}

std::int32_t TSfida::Consegnate() const
{
    if (fase_ != TFaseSfida::turno)
        return 0;
    // A TGiocata in fase finita is one the player handed in.
    return static_cast<std::int32_t>(std::count_if(giocate_.begin(), giocate_.end(), [](const auto& giocata) {
        return giocata.second.fase() == TFase::finita;
    }));
}

const TTessere* TSfida::Tavola(std::string_view gettone) const
{
    if (fase_ != TFaseSfida::turno)
        return nullptr;
    const auto giocata = giocate_.find(gettone);
    return giocata == giocate_.end() ? nullptr : giocata->second.tessere();
}

bool TSfida::HaConsegnato(std::string_view gettone) const
{
    if (fase_ != TFaseSfida::turno)
        return false;
    const auto giocata = giocate_.find(gettone);
    return giocata != giocate_.end() && giocata->second.fase() == TFase::finita;
}

std::vector<TPostoClassifica> TSfida::Classifica() const
{
    std::vector<TPostoClassifica> classifica;
    classifica.reserve(giocatori_.size());
    for (const auto& giocatore : giocatori_)
        classifica.push_back({0, giocatore.nome, giocatore.punti, giocatore.millisecondi});
    // Stable: players level on both keep the order they joined in, under one place.
    std::stable_sort(classifica.begin(), classifica.end(), [](const auto& a, const auto& b) { return Davanti(a, b); });
    for (std::size_t i = 0; i < classifica.size(); ++i) {
        auto& posto = classifica[i];
        // After sorting, the player before is never behind. If it is not ahead either, the two are
        // level and share its place. Points 10/5000, 10/5000 and 7 give places 1, 1, 3.
        const bool pari = i > 0 && !Davanti(classifica[i - 1], posto);
        posto.posizione = pari ? classifica[i - 1].posizione : static_cast<std::int32_t>(i + 1);
    }
    return classifica;
}

std::string TSfida::TestoClassifica() const
{
    std::string testo;
    for (const auto& posto : Classifica()) {
        // The word punto is singular for exactly 1 point, and punti is used otherwise, 0 included.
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
    // A date goes into the record only for a game-of-the-day match. It prefers the day played,
    // falling back to the day set when no round has started.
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

TGiocata* TSfida::Giocata(std::string_view gettone, std::string_view scaduto, std::string& motivo)
{
    // The order of these checks decides the reason shown. A stranger is told so before anything
    // about the round, and a late joiner before the timer.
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
    // Any TGiocata no longer inCorso has already been handed in, so no more steps are allowed.
    if (giocata->second.fase() != TFase::inCorso) {
        motivo = "Hai già consegnato la tua risposta.";
        return nullptr;
    }
    // The player's own clock at zero blocks any action, even before ControllaTempo has closed the
    // round.
    if (const auto rimasti = giocata->second.Rimasti(); rimasti && *rimasti == 0) {
        motivo = scaduto;
        return nullptr;
    }
    return &giocata->second;
}

bool TSfida::Tardiva(const TGiocatore& giocatore) const
{
    // This holds only when the clock ended the last round. A round closed by the host or by
    // hand-ins makes a late hand-in read as "no round on".
    if (chiusura_ != TChiusuraTurno::tempo || turni_.empty())
        return false;
    const auto& risposte = turni_.back().risposte;
    const auto sua = std::find_if(risposte.begin(), risposte.end(),
                                  [&](const TRispostaSfida& r) { return r.nome == giocatore.nome; });
    // The answer must also be one not handed in, so a player who did hand in is not told the time
    // ran out.
    return sua != risposte.end() && sua->risultato.fine != TFine::consegnata;
}

void TSfida::ChiudiSeConsegnate()
{
    // Greater-or-equal also covers the empty round left after removals, where both counts are 0.
    if (Consegnate() >= InGioco())
        Chiudi(TChiusuraTurno::consegne);
}

void TSfida::Chiudi(TChiusuraTurno come)
{
    TTurnoSfida turno;
    turno.numero = numeroTurno_;
    turno.gioco = gioco_;
    // migliore_ is moved out, so the round's judging below uses turno.migliore.
    turno.migliore = std::move(migliore_);
    for (auto& giocatore : giocatori_) {
        const auto trovata = giocate_.find(giocatore.gettone);
        if (trovata == giocate_.end())
            continue;
        TGiocata& giocata = trovata->second;
        // Not handed in: the tile the player stood on counts when it is an answer.
        giocata.Scadi();
        // The trainer's judge, against the best answer of the round's rules; no hints here.
        giocata.Giudica(turno.migliore);
        TRispostaSfida risposta{giocatore.nome, giocata.risultato()};
        const std::int32_t punti = risposta.risultato.giudizio.punti;
        // Only answers that scored add to the time total, so a wrong quick answer does not improve
        // the tiebreak.
        giocatore.punti += punti;
        if (punti > 0)
            giocatore.millisecondi = Somma(giocatore.millisecondi, risposta.risultato.millisecondi);
        turno.risposte.push_back(std::move(risposta));
    }
    // Stable sort: answers level on points and time keep join order.
    std::stable_sort(turno.risposte.begin(), turno.risposte.end(),
                     [](const auto& a, const auto& b) { return Davanti(a, b); });
    turni_.push_back(std::move(turno));
    giocate_.clear();
    chiusura_ = come;
    // When the last round closes, the match is finita and Entra refuses from then on. Otherwise it
    // waits in risultati for IniziaTurno.
    fase_ = numeroTurno_ >= turniTotali() ? TFaseSfida::finita : TFaseSfida::risultati;
}
