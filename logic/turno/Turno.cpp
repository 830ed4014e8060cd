/*
 * Runs one round at a time on top of giocata_, which holds the board, the answer and the clock.
 * NuovoTurno, Inizia and IniziaDelGiorno all start a round through Avvia, and the player's moves
 * pass straight to giocata_. Each call that ends a round and succeeds is followed by Concludi,
 * which finds the best answer and its distinct solutions and hands them to giocata_ for judging.
 * giornata_, set by Registrato, decides whether texts are marked as practice and whether a run of
 * days is shared.
 */
#include "Turno.h"

#include <algorithm>
#include <utility>

#include "Distinte.h"
#include "Giorno.h"
#include "Giudizio.h"
#include "Mappa.h"
#include "Migliore.h"
#include "Rapporto.h"
#include "TestiGiudizio.h"

TTurno::TTurno(TCasuale casuale, TOrologio orologio, TSeparatori separatori)
    : casuale_(std::move(casuale)),
      orologio_(std::move(orologio)),
      separatori_(std::move(separatori)),
      giocata_(orologio_)
{
}

void TTurno::Scegli(const TScelte& scelte)
{
    scelte_ = scelte;
    // Turning off step-by-step reveal after a round ends shows the rest of the best answer at
    // once.
    if (!scelte_.aPassi && fase() == TFase::finita)
        giocata_.MostraPassi(risultato().migliore.passi.size());
}

bool TTurno::NuovoTurno()
{
    const auto grandi = scelte_.grandi;
    // Far more draws than the few of small numbers that reach no target could ever need.
    constexpr int tentativi = 100;
    // Up to 100 draws, and with soloRaggiungibili off the first draw is used as it is.
    for (int tentativo = 0; tentativo < tentativi; ++tentativo) {
        TGioco gioco = grandi ? EstraiConGrandi(casuale_, *grandi) : EstraiGioco(casuale_);
        if (!scelte_.soloRaggiungibili) {
            Avvia(gioco, grandi, std::nullopt);
            return true;
        }
        const auto raggiunti = ObiettiviRaggiunti(gioco.numeri, scelte_.regole);
        // A few draws of small numbers reach no target at all: draw again.
        if (!raggiunti.empty()) {
            // The draw's target is replaced by one the numbers reach under the rules, with
            // casuale_ picking its index; 12 targets give an index 0 … 11.
            const auto scelto = casuale_(static_cast<std::int32_t>(raggiunti.size()));
            gioco.obiettivo = raggiunti[static_cast<std::size_t>(scelto)];
            Avvia(gioco, grandi, std::nullopt);
            return true;
        }
    }
    // Every draw reached nothing, so no round is started and giocata_ is left as it was.
    return false;
}

void TTurno::Inizia(const TGioco& gioco)
{
    Avvia(gioco, std::nullopt, std::nullopt);
}

void TTurno::IniziaDelGiorno(std::chrono::year_month_day data)
{
    Avvia(GiocoDelGiorno(data), std::nullopt, data);
}

void TTurno::Avvia(const TGioco& gioco, std::optional<std::int32_t> grandi,
                   std::optional<std::chrono::year_month_day> giorno)
{
    giocata_.Inizia(gioco, scelte_.regole, scelte_.secondi, grandi, giorno);
    // Each new round forgets how the last one was recorded.
    giornata_ = TGiornata::nessuna;
}

TRisultatoTurno TTurno::Abbandono()
{
    return giocata_.Abbandono();
}

void TTurno::Identifica(std::string codice)
{
    giocata_.Identifica(std::move(codice));
}

void TTurno::Scrivi(std::string testo)
{
    giocata_.Scrivi(std::move(testo));
}

std::string TTurno::Combina(std::size_t prima, TOperatore operatore, std::size_t seconda)
{
    return giocata_.Combina(prima, operatore, seconda);
}

bool TTurno::Annulla()
{
    return giocata_.Annulla();
}

bool TTurno::Azzera()
{
    return giocata_.Azzera();
}

bool TTurno::ConsegnaEsatta()
{
    // Concludi runs only when giocata_ accepted the ending, so a refused hand-in leaves the round
    // open.
    if (!giocata_.ConsegnaEsatta())
        return false;
    Concludi();
    return true;
}

bool TTurno::Consegna()
{
    if (!giocata_.Consegna())
        return false;
    Concludi();
    return true;
}

bool TTurno::Arrenditi()
{
    if (!giocata_.Arrenditi())
        return false;
    Concludi();
    return true;
}

bool TTurno::ControllaTempo()
{
    // The round is concluded only when giocata_ reports that the clock ended it.
    if (!giocata_.ControllaTempo())
        return false;
    Concludi();
    return true;
}

std::optional<TPasso> TTurno::Suggerimento()
{
    return giocata_.Suggerimento();
}

bool TTurno::MostraPasso()
{
    return giocata_.MostraPasso();
}

bool TTurno::PassiNascosti() const
{
    return giocata_.PassiNascosti();
}

void TTurno::Registrato(std::optional<bool> delGiorno)
{
    // Ignored before any round and for rounds without a date.
    if (fase() == TFase::nessuna || !giorno())
        return;
    // With no outcome yet the record is marked as awaited, and an outcome already known is not
    // overwritten.
    if (!delGiorno) {
        if (giornata_ == TGiornata::nessuna)
            giornata_ = TGiornata::inAttesa;
        return;
    }
    // true records the day's result, and false records practice on that date.
    giornata_ = *delGiorno ? TGiornata::risultato : TGiornata::allenamento;
}

std::vector<std::string> TTurno::Righe() const
{
    if (fase() != TFase::finita)
        return {};
    return RigheEsito(risultato(), passiMostrati());
}

std::vector<std::string> TTurno::Verdetto() const
{
    if (fase() != TFase::finita)
        return {};
    auto righe = RigheVerdetto(risultato(), testo(), lettura().problema, separatori_);
    // The prefix goes on the first line, which is rigaMigliorePossibile when that line is present.
    if (giornata_ == TGiornata::allenamento)
        righe.front().insert(0, "Allenamento. ");
    return righe;
}

std::optional<std::string> TTurno::Condivisione(std::optional<std::int64_t> diFila) const
{
    if (fase() != TFase::finita || !giorno())
        return std::nullopt;
    const bool allenamento = giornata_ == TGiornata::allenamento;
    // A run of days is passed on only for the day's own result, and practice or a pending record
    // shares none.
    return RigaDaCondividere(risultato(), separatori_, allenamento, giornata_ == TGiornata::risultato ? diFila : std::nullopt);
}

void TTurno::Concludi()
{
    const TGioco& giocato = gioco();
    // The best answer is worked out only now, so that its time is that of a solve run.
    auto ricerca = RicercaCronometrata([&] { return MiglioreRisposta(giocato.numeri, giocato.obiettivo, regole()); },
                                       giocato.obiettivo, separatori_, orologio_);
    // The count is of expressions reaching the best value found, not the target, so an unreachable
    // target still gets a count.
    const auto soluzioni = QuanteSoluzioniDistinte(giocato.numeri, ricerca.migliore.risultato, regole());
    giocata_.Giudica(std::move(ricerca.migliore), std::move(ricerca.righe), soluzioni);
    // With step-by-step reveal on, the best answer starts fully hidden; otherwise every step is
    // shown.
    giocata_.MostraPassi(scelte_.aPassi ? 0 : risultato().migliore.passi.size());
}
