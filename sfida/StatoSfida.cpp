/*
 * Builds the "stato" message each player's page receives. The constructor writes once the part
 * every player shares: phase, round counts, rules and names, plus target, seconds and time left
 * during a round, or the last round's numbers, best solution, board and standings once results are
 * in. It keeps that JSON without its closing brace. Per then reads the player's own fields from
 * the match at call time (their tiles during a round, their verdict after it) and splices them
 * onto the shared text. The match and separators are held by reference, so both must outlive this
 * object.
 */
#include "StatoSfida.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <algorithm>

#include "Passo.h"
#include "ProtocolloSfida.h"
#include "RisultatoTurno.h"
#include "Regole.h"
#include "TempoImpiegato.h"
#include "TestiGiudizio.h"

namespace {

// An absent value becomes JSON null rather than a missing key, so the page always finds the field.
QJsonValue Opzionale(const std::optional<std::int64_t>& valore)
{
    return valore ? QJsonValue(static_cast<qint64>(*valore)) : QJsonValue(QJsonValue::Null);
}

// Every enumerator returns inside the switch; the empty string is reached only for a value outside
// the enum.
QString NomeFase(TFaseSfida fase)
{
    switch (fase) {
    case TFaseSfida::attesa: return QStringLiteral("attesa");
    case TFaseSfida::turno: return QStringLiteral("turno");
    case TFaseSfida::risultati: return QStringLiteral("risultati");
    case TFaseSfida::finita: return QStringLiteral("finita");
    }
    return {};
}

// "(100 + 2) x 8 - 3" out of the solve run's "/2/3/8/100/ > (100 + 2) x 8 - 3 = 813".
QString TestoMigliore(const TValMigliore& migliore)
{
    // Cuts after the first " > " and before the last " = ". In the example, " > " starts at index
    // 11, so 14 characters go. When a marker is absent, that side is left as it is.
    std::string testo = migliore.operazione;
    if (const auto inizio = testo.find(" > "); inizio != std::string::npos)
        testo.erase(0, inizio + 3);
    if (const auto fine = testo.rfind(" = "); fine != std::string::npos)
        testo.erase(fine);
    return QString::fromStdString(testo);
}

QJsonObject Migliore(const TValMigliore& migliore)
{
    // Each step is rendered by TestoPasso and sent beside the whole expression and its value.
    QJsonArray passi;
    for (const auto& passo : migliore.passi)
        passi.append(QString::fromStdString(TestoPasso(passo)));
    return {{Chiave(TCampo::testo), TestoMigliore(migliore)},
            {Chiave(TCampo::valore), migliore.risultato},
            {Chiave(TCampo::passi), passi}};
}

// A time as the host shows it: "2,3 s" in an Italian region, "2.3 s" in an English one.
QString Durata(std::int64_t millisecondi, const TSeparatori& separatori)
{
    return QString::fromStdString(TestoDurata(millisecondi, separatori));
}

QJsonArray Tabellone(const TTurnoSfida& turno, const TSeparatori& separatori)
{
    // One row per answer, in the order turno.risposte holds them. An answer with no value or no
    // distance shows null there, and the time goes out both as milliseconds and as text.
    QJsonArray righe;
    for (const auto& [nome, risposta] : turno.risposte)
        righe.append(QJsonObject{{Chiave(TCampo::nome), QString::fromStdString(nome)},
                                 {Chiave(TCampo::risposta), QString::fromStdString(risposta.risposta)},
                                 {Chiave(TCampo::valore), Opzionale(risposta.valore)},
                                 {Chiave(TCampo::distanza), Opzionale(risposta.giudizio.distanza)},
                                 {Chiave(TCampo::punti), risposta.giudizio.punti},
                                 {Chiave(TCampo::millisecondi), static_cast<qint64>(risposta.millisecondi)},
                                 {Chiave(TCampo::tempo), Durata(risposta.millisecondi, separatori)}});
    return righe;
}

QJsonArray Classifica(const std::vector<TPostoClassifica>& classifica, const TSeparatori& separatori)
{
    // posizione is taken as the standings give it, so ties are not recounted here.
    QJsonArray righe;
    for (const auto& posto : classifica)
        righe.append(QJsonObject{{Chiave(TCampo::posizione), posto.posizione},
                                 {Chiave(TCampo::nome), QString::fromStdString(posto.nome)},
                                 {Chiave(TCampo::punti), posto.punti},
                                 {Chiave(TCampo::millisecondi), static_cast<qint64>(posto.millisecondi)},
                                 {Chiave(TCampo::tempo), Durata(posto.millisecondi, separatori)}});
    return righe;
}

QJsonValue Tessera(const std::optional<TTessera>& tessera)
{
    // A place with no tile is sent as null, keeping each tile at its own index in the array.
    if (!tessera)
        return QJsonValue(QJsonValue::Null);
    return QJsonObject{{Chiave(TCampo::valore), static_cast<qint64>(tessera->valore)},
                       {Chiave(TCampo::testo), QString::fromStdString(tessera->testo)}};
}

// The player's verdict in the trainer's words, from the match's own judgement; a round
// the host ended had no clock running out, so its headline says who ended it.
QJsonArray Verdetto(const TRisultatoTurno& risposta, bool chiusoDallOspite, const TSeparatori& separatori)
{
    // What the tiles wrote is shown only when it counted as an answer.
    const bool chiuso = risposta.fine != TFine::consegnata && chiusoDallOspite;
    // The extra line is empty unless the host closed the round on a player who had not delivered.
    // Then it says the written answer counts when it has a value, and otherwise only that the host
    // closed it.
    const auto righe = RigheVerdetto(risposta, risposta.risposta, {}, separatori,
                                     !chiuso           ? std::string()
                                     : risposta.valore ? "Turno chiuso dall'ospite: vale la risposta scritta."
                                                       : "Turno chiuso dall'ospite.");
    QJsonArray verdetto;
    for (const auto& riga : righe)
        verdetto.append(QString::fromStdString(riga));
    return verdetto;
}

} // namespace

TStatoSfida::TStatoSfida(const TSfida& sfida, const TSeparatori& separatori)
    : sfida_(sfida), separatori_(separatori)
{
    // Names are sent in the order giocatori() returns them.
    QJsonArray giocatori;
    for (const auto& giocatore : sfida.giocatori())
        giocatori.append(QString::fromStdString(giocatore.nome));
    QJsonObject stato{{Chiave(TCampo::tipo), NomeTipo(TNotizia::stato)},
                      {Chiave(TCampo::fase), NomeFase(sfida.fase())},
                      {Chiave(TCampo::turno), sfida.numeroTurno()},
                      {Chiave(TCampo::turni), sfida.turniTotali()},
                      {Chiave(TCampo::regole), QString::fromLatin1(NomeRegole(sfida.impostazioni().regole))},
                      {Chiave(TCampo::giocatori), giocatori}};
    // Both results and the match's end show the last round. With no round played, only the common
    // fields go out.
    const bool finito = sfida.fase() == TFaseSfida::risultati || sfida.fase() == TFaseSfida::finita;
    if (sfida.fase() == TFaseSfida::turno) {
        const auto rimasti = sfida.Rimasti();
        stato.insert(Chiave(TCampo::obiettivo), sfida.gioco().obiettivo);
        stato.insert(Chiave(TCampo::secondi), sfida.impostazioni().secondi);
        // A clock that has run past zero is sent as 0; a round with no clock sends null.
        stato.insert(Chiave(TCampo::rimasti), rimasti ? QJsonValue(static_cast<qint64>(std::max<std::int64_t>(*rimasti, 0)))
                                                       : QJsonValue(QJsonValue::Null));
    } else if (finito && !sfida.turni().empty()) {
        const auto& turno = sfida.turni().back();
        QJsonArray numeri;
        for (const auto numero : turno.gioco.numeri)
            numeri.append(numero);
        stato.insert(Chiave(TCampo::obiettivo), turno.gioco.obiettivo);
        stato.insert(Chiave(TCampo::numeri), numeri);
        stato.insert(Chiave(TCampo::migliore), Migliore(turno.migliore));
        stato.insert(Chiave(TCampo::tabellone), Tabellone(turno, separatori));
        stato.insert(Chiave(TCampo::classifica), Classifica(sfida.Classifica(), separatori));
    }
    // Compact output ends with the closing brace and no newline, so chop(1) leaves an object still
    // open. For example, {"tipo":"stato"} becomes {"tipo":"stato".
    comune_ = QJsonDocument(stato).toJson(QJsonDocument::Compact);
    comune_.chop(1);
}

QByteArray TStatoSfida::Per(const std::string& gettone) const
{
    QJsonObject proprio;
    const auto fase = sfida_.fase();
    if (fase == TFaseSfida::turno) {
        // A token with no board this round gets gioca false, no current tile, empty text and zero
        // steps.
        const TTessere* tavola = sfida_.Tavola(gettone);
        QJsonArray tessere;
        if (tavola) {
            for (const auto& tessera : tavola->tavola())
                tessere.append(Tessera(tessera));
        } else {
            // Waiting for the next round, the player still sees the six numbers.
            for (const auto numero : sfida_.gioco().numeri)
                tessere.append(QJsonObject{{Chiave(TCampo::valore), numero},
                                           {Chiave(TCampo::testo), QString::number(numero)}});
        }
        // Null both when the player has no board and when the board has no current value.
        const auto corrente = tavola ? tavola->corrente() : std::nullopt;
        proprio = {{Chiave(TCampo::gioca), tavola != nullptr},
                   {Chiave(TCampo::tessere), tessere},
                   {Chiave(TCampo::corrente), corrente ? QJsonValue(static_cast<qint64>(*corrente))
                                                        : QJsonValue(QJsonValue::Null)},
                   {Chiave(TCampo::testo), tavola ? QString::fromStdString(tavola->Testo()) : QString()},
                   {Chiave(TCampo::passi), tavola ? static_cast<qint64>(tavola->passiFatti()) : 0},
                   {Chiave(TCampo::consegnata), sfida_.HaConsegnato(gettone)}};
    } else if ((fase == TFaseSfida::risultati || fase == TFaseSfida::finita) && !sfida_.turni().empty()) {
        const auto& giocatori = sfida_.giocatori();
        // A token not among the players still gets an empty verdict array, not a missing key.
        const auto giocatore = std::find_if(giocatori.begin(), giocatori.end(),
                                            [&](const TGiocatore& g) { return g.gettone == gettone; });
        const auto& turno = sfida_.turni().back();
        QJsonArray verdetto;
        if (giocatore != giocatori.end()) {
            const auto risposta = std::find_if(turno.risposte.begin(), turno.risposte.end(),
                                               [&](const TRispostaSfida& r) { return r.nome == giocatore->nome; });
            if (risposta != turno.risposte.end())
                verdetto = Verdetto(risposta->risultato, sfida_.chiusura() == TChiusuraTurno::ospite, separatori_);
        }
        proprio.insert(Chiave(TCampo::verdetto), verdetto);
    }
    // In the waiting phase, or after a match with no rounds, nothing is the player's own, so the
    // shared object is simply closed.
    if (proprio.isEmpty())
        return comune_ + '}';
    const QByteArray parte = QJsonDocument(proprio).toJson(QJsonDocument::Compact);
    // mid(1) drops the own object's opening brace. For example, {"tipo":"stato" joined with
    // {"gioca":true} gives {"tipo":"stato","gioca":true}.
    return comune_ + ',' + parte.mid(1);
}
