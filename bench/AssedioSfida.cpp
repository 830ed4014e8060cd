// A room under attack on loopback: 30 players play (one step and its undo, each on its
// own, every 200 ms) while, all at once, one device sends a chunked request that never
// ends, one floods pings it never reads, 125 devices hold 1,000 idle sockets and one
// guesses the room's code without pause. The players and the attackers are child
// processes of this same program, so that neither their work nor their memory counts
// for the host. Prints the players' step round trip and the host's memory.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "Casuale.h"
#include "ClienteGrezzo.h"
#include "Memoria.h"
#include "Orologio.h"
#include "ServerSfida.h"

namespace {

// Runs as one of three roles chosen by its arguments: with none it is the host, which opens a
// one-turn room on a free loopback port and starts this same program twice more, as the players
// ("--giocatori port code") and as the attackers ("--attacco port"). The children report to the
// host only through standard output: the players print "entrati" once all have joined, "turno" at
// the first turn state and a closing "passi count median p95 max" line, while the attackers print
// one summary line. The host starts the attack once "entrati" is read and the room holds all 30
// players, starts the turn 2 s later, samples its own memory every 50 ms and exits 0 only if both
// targets are met.
constexpr int giocatori = 30;
constexpr int inattivi = 1000;
// How long the players play under attack, in ms.
constexpr int durata = 15000;
// Each player's period, in ms; the step timer fires every intervallo / giocatori ms, 200 / 30 = 6
// by integer division, so a player's slot comes round about every 180 ms.
constexpr int intervallo = 200;

// A thousand sockets and more need more than the usual 1,024 open files.
void AlzaLimiteFile()
{
    rlimit limite{};
    // Only the soft limit is raised, up to the hard one; if setrlimit fails the run goes on with
    // the old limit.
    if (getrlimit(RLIMIT_NOFILE, &limite) == 0 && limite.rlim_cur < limite.rlim_max) {
        limite.rlim_cur = limite.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limite);
    }
}

QString Indirizzo(const char* base, int scarto)
{
    return QHostAddress(QHostAddress(QString::fromLatin1(base)).toIPv4Address() + static_cast<quint32>(scarto)).toString();
}

QByteArray Compatto(const QJsonObject& oggetto)
{
    return QJsonDocument(oggetto).toJson(QJsonDocument::Compact);
}

// One player: joins, then, once the round is on, a step and its undo in turn, timing
// each from sending it to the state that shows it.
struct TGiocatore {
    // Held by pointer and found by index in the callback; tutti is never resized after
    // construction, so those lookups stay valid.
    std::unique_ptr<TClienteGrezzo> pagina;
    // Alternates between 1 and 0 as a step and its undo are sent.
    int passi = -1;  // the steps the next state must show; -1 before the round
    QElapsedTimer inviato;
    bool attende = false;
};

int Giocatori(QCoreApplication& applicazione, quint16 porta, const QString& codice)
{
    std::vector<TGiocatore> tutti(giocatori);
    std::vector<double> tempi;
    bool inCorso = false;
    QElapsedTimer dalPrimo;
    for (int i = 0; i < giocatori; ++i) {
        TGiocatore& g = tutti[static_cast<std::size_t>(i)];
        g.pagina = std::make_unique<TClienteGrezzo>(porta, Indirizzo("127.0.0.2", i / 4));
        g.pagina->AlMessaggio([&, i](const QByteArray& testo) {
            TGiocatore& io = tutti[static_cast<std::size_t>(i)];
            const QJsonObject m = QJsonDocument::fromJson(testo).object();
            const QString tipo = m.value(QLatin1String("tipo")).toString();
            // A refusal or closure ends the players' process with status 1, which the host picks
            // up through finished and returns as its own result.
            if (tipo == QLatin1String("rifiuto") || tipo == QLatin1String("chiuso")) {
                std::fprintf(stderr, "giocatore %d: %s\n", i, qPrintable(m.value(QLatin1String("motivo")).toString()));
                applicazione.exit(1);
                return;
            }
            if (tipo != QLatin1String("stato") || m.value(QLatin1String("fase")).toString() != QLatin1String("turno"))
                return;
            // The first turn state seen by any player starts the shared clock; before it the step
            // timer sends nothing.
            if (!inCorso) {
                inCorso = true;
                dalPrimo.start();
                std::printf("turno\n");
                std::fflush(stdout);
            }
            // Only a state showing exactly the awaited step count stops the timer, so a state sent
            // for another reason does not count as the answer.
            if (io.attende && m.value(QLatin1String("passi")).toInt() == io.passi) {
                io.attende = false;
                tempi.push_back(static_cast<double>(io.inviato.nsecsElapsed()) / 1e6);
            }
        });
        // Anything but the 101 status stops the players before the room is full, and the host then
        // times out.
        if (g.pagina->Apri() != 101) {
            std::fprintf(stderr, "giocatore %d non aperto\n", i);
            return 1;
        }
        g.pagina->Trama(1, Compatto({{"tipo", "entra"}, {"codice", codice}, {"nome", QStringLiteral("Giocatore %1").arg(i + 1)}}));
    }
    std::printf("entrati\n");
    std::fflush(stdout);
    QTimer passo;
    int giro = 0;
    QObject::connect(&passo, &QTimer::timeout, [&] {
        if (!inCorso)
            return;
        // After durata since the first turn state the samples are sorted and reported; with 2,000
        // samples the p95 is element 1,900, the index is capped at the last one, and an empty list
        // prints -1.
        if (dalPrimo.elapsed() > durata) {
            std::sort(tempi.begin(), tempi.end());
            const auto quantile = [&](double q) {
                return tempi.empty() ? -1.0 : tempi[std::min(tempi.size() - 1, static_cast<std::size_t>(q * tempi.size()))];
            };
            std::printf("passi %zu %.1f %.1f %.1f\n", tempi.size(), quantile(0.5), quantile(0.95), tempi.empty() ? -1.0 : tempi.back());
            std::fflush(stdout);
            applicazione.exit(0);
            return;
        }
        // The players take turns, spread over the interval.
        TGiocatore& g = tutti[static_cast<std::size_t>(giro++ % giocatori)];
        // A player still waiting gives up its slot, so each has at most one message in flight and
        // a slow answer means fewer samples, not a queue.
        if (g.attende)
            return;
        // A player with no step sends one and expects 1; one with a step sends the undo and
        // expects 0.
        const bool avanti = g.passi != 1;
        g.passi = avanti ? 1 : 0;
        g.attende = true;
        g.inviato.start();
        g.pagina->Trama(1, avanti ? Compatto({{"tipo", "passo"}, {"prima", 0}, {"operatore", "+"}, {"seconda", 1}})
                                  : Compatto({{"tipo", "annulla"}}));
    });
    passo.start(intervallo / giocatori);
    return applicazione.exec();
}

// Every attack at once, each started again when the host closes it.
int Attacchi(QCoreApplication& applicazione, quint16 porta)
{
    AlzaLimiteFile();
    std::unique_ptr<TClienteGrezzo> chunked, ping, indovino;
    std::vector<std::unique_ptr<TClienteGrezzo>> fermi(inattivi);
    long chiusiChunked = 0, chiusiPing = 0, chiusiFermi = 0, chiusiIndovino = 0;
    long tentativi = 0;
    QTimer giro;
    QObject::connect(&giro, &QTimer::timeout, [&] {
        // Every 60 ms tick replaces any client the host has closed and counts that closure; the
        // first creation counts nothing.
        if (!chunked || !chunked->Aperto()) {
            chiusiChunked += chunked ? 1 : 0;
            chunked = std::make_unique<TClienteGrezzo>(porta, QStringLiteral("127.0.1.1"));
            chunked->Scrivi("POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n");
        }
        // A 0x4000-byte chunk is added only while less than 256 KiB waits to be sent, so the
        // attacker's own buffer stays bounded while the host keeps receiving.
        if (chunked->socket().bytesToWrite() < 256 * 1024)
            chunked->Scrivi("4000\r\n" + QByteArray(0x4000, 'c') + "\r\n");
        if (!ping || !ping->Aperto()) {
            chiusiPing += ping ? 1 : 0;
            ping = std::make_unique<TClienteGrezzo>(porta, QStringLiteral("127.0.1.2"));
            // After a completed open the client stops reading, so whatever the host answers is
            // left unread.
            if (ping->Apri() == 101)
                ping->NonLeggere();
        }
        // Up to 100 frames a tick, within the same 256 KiB ceiling.
        for (int i = 0; i < 100 && ping->socket().bytesToWrite() < 256 * 1024; ++i)
            ping->Trama(9, QByteArray(125, 'p'));
        for (std::size_t i = 0; i < fermi.size(); ++i) {
            if (!fermi[i] || !fermi[i]->Aperto()) {
                chiusiFermi += fermi[i] ? 1 : 0;
                // These connect and then send nothing.
                fermi[i] = std::make_unique<TClienteGrezzo>(porta, Indirizzo("127.0.2.1", static_cast<int>(i / 8)));
            }
        }
        if (!indovino || !indovino->Aperto()) {
            chiusiIndovino += indovino ? 1 : 0;
            indovino = std::make_unique<TClienteGrezzo>(porta, QStringLiteral("127.0.1.3"));
            indovino->Apri();
        }
        // Within the rate limit: one guess a giro.
        indovino->Trama(1, Compatto({{"tipo", "entra"}, {"codice", QStringLiteral("Z%1").arg(tentativi++, 5, 36, QLatin1Char('0')).toUpper()},
                                     {"nome", "Mallory"}}));
    });
    giro.start(60);
    // The round starts 2 s after the attack, and is played for durata.
    QTimer::singleShot(durata + 2500, &applicazione, [&] {
        std::printf("richieste chunked chiuse dall'ospite %ld, diluvi di ping chiusi %ld, socket inattivi chiusi %ld, "
                    "connessioni dell'indovino chiuse %ld, codici tentati %ld\n",
                    chiusiChunked, chiusiPing, chiusiFermi, chiusiIndovino, tentativi);
        std::fflush(stdout);
        applicazione.exit(0);
    });
    return applicazione.exec();
}

int Ospite(QCoreApplication& applicazione)
{
    AlzaLimiteFile();
    TImpostazioniSfida impostazioni;
    impostazioni.turni = 1;
    impostazioni.secondi = 0;
    TServerSfida server(impostazioni, CasualeDaOrologio(), OrologioStabile());
    // Port 0 lets the system pick a free port; 0 coming back means listening failed.
    const quint16 porta = server.Ascolta(QHostAddress::LocalHost, 0);
    if (porta == 0) {
        std::fprintf(stderr, "Nessuna porta: %s\n", qPrintable(server.erroreAscolto()));
        return 1;
    }
    const QString codice = QString::fromStdString(server.sfida().codice());
    long primaKiB = -1;
    long massimoKiB = 0;
    QTimer misura;
    // Keeps only the peak, compared later with primaKiB.
    QObject::connect(&misura, &QTimer::timeout, [&] { massimoKiB = std::max(massimoKiB, Memoria("VmRSS")); });

    QProcess squadra;
    QProcess assalto;
    // The children's errors reach this terminal directly, while their standard output stays
    // readable here.
    squadra.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    assalto.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QByteArray uscita;
    // Once every player is in, the attack begins, then the round.
    const auto pronti = [&] {
        if (primaKiB < 0 && uscita.contains("entrati\n") && static_cast<int>(server.sfida().giocatori().size()) == giocatori) {
            primaKiB = Memoria("VmRSS");
            misura.start(50);
            assalto.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--attacco"), QString::number(porta)});
            QTimer::singleShot(2000, [&] { server.IniziaTurno(); });
        }
    };
    QObject::connect(&squadra, &QProcess::readyReadStandardOutput, [&] {
        uscita += squadra.readAllStandardOutput();
        pronti();
    });
    QObject::connect(&server, &TServerSfida::Cambiata, pronti);
    // The players' exit status ends the host's loop and becomes esito.
    QObject::connect(&squadra, &QProcess::finished, &applicazione, [&](int esito) { applicazione.exit(esito); });
    // A stuck run ends with status 2 a minute after the expected end.
    QTimer::singleShot(durata + 60000, &applicazione, [&] {
        std::fprintf(stderr, "Tempo scaduto.\n");
        applicazione.exit(2);
    });
    squadra.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--giocatori"), QString::number(porta), codice});
    const int esito = applicazione.exec();
    // The attackers stop on their own durata + 2.5 s after starting; their summary is awaited,
    // then any child still running is killed.
    assalto.waitForFinished(10000);
    for (QProcess* figlio : {&squadra, &assalto}) {
        if (figlio->state() != QProcess::NotRunning) {
            figlio->kill();
            figlio->waitForFinished(5000);
        }
    }
    // Picks up the "passi" line if it arrived after the loop ended.
    uscita += squadra.readAllStandardOutput();
    const QByteArray attacchi = assalto.readAllStandardOutput().trimmed();
    const auto righe = uscita.split('\n');
    const auto passi = std::find_if(righe.begin(), righe.end(), [](const QByteArray& r) { return r.startsWith("passi "); });
    if (esito != 0 || passi == righe.end()) {
        std::fprintf(stderr, "La prova non è arrivata in fondo (%d).\n", esito);
        return 1;
    }
    const auto parti = passi->split(' ');
    std::printf("Sfida sotto attacco: %d giocatori (da 127.0.0.2 in su) mentre una richiesta chunked infinita, "
                "un diluvio di ping mai letti, %d socket inattivi da %d indirizzi e un indovino di codici "
                "attaccano insieme per %d s\n",
                giocatori, inattivi, inattivi / 8, durata / 1000);
    std::printf("  passi misurati: %s; andata e ritorno mediana %s ms, p95 %s ms (obiettivo <= 100), massimo %s ms\n",
                passi->split(' ').value(1).constData(), parti.value(2).constData(), parti.value(3).constData(),
                parti.value(4).constData());
    std::printf("  memoria dell'ospite (VmRSS): %ld KiB prima dell'attacco, massimo %ld KiB durante (%+ld KiB, obiettivo <= +51200)\n",
                primaKiB, massimoKiB, massimoKiB - primaKiB);
    std::printf("  attaccanti: %s\n", attacchi.constData());
    // Passes when the p95 is at most 100 ms and memory grew by at most 50 × 1024 = 51,200 KiB.
    const bool bene = parti.value(3).toDouble() <= 100 && massimoKiB - primaKiB <= 50 * 1024;
    return bene ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication applicazione(argc, argv);
    const QStringList argomenti = QCoreApplication::arguments();
    // Only these exact argument counts pick a child role; any other call runs the host.
    if (argomenti.size() == 4 && argomenti.at(1) == QLatin1String("--giocatori"))
        return Giocatori(applicazione, static_cast<quint16>(argomenti.at(2).toUInt()), argomenti.at(3));
    if (argomenti.size() == 3 && argomenti.at(1) == QLatin1String("--attacco"))
        return Attacchi(applicazione, static_cast<quint16>(argomenti.at(2).toUInt()));
    return Ospite(applicazione);
}
