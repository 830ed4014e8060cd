// A room under load on loopback: a hundred players' pages from 25 addresses, four each
// as the host allows one device (in a child process of this
// same program, so that neither their work nor their memory counts for the host) join,
// play a round and hand in within the same second. Prints how long until every page
// had the final scoreboard, the host's longest stall of its event loop, and the host's
// memory with a hundred players.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "Casuale.h"
#include "FollaSfida.h"
#include "Memoria.h"
#include "Orologio.h"
#include "Regole.h"
#include "ServerSfida.h"

namespace {

constexpr int giocatori = giocatoriMassimi;
// How often the host's loop is asked to wake, to see how late it does.
constexpr qint64 battito = 5;
// The whole run, at most.
constexpr int limite = 120000;

// The pages' side: argv is --folla PORTA CODICE QUANTI.
int Folla(QCoreApplication& applicazione, const QStringList& argomenti)
{
    TFollaSfida folla(static_cast<quint16>(argomenti.at(2).toUInt()), argomenti.at(3), argomenti.at(4).toInt());
    QObject::connect(&folla, &TFollaSfida::Guasto, &applicazione, [&](const QString& perche) {
        std::fprintf(stderr, "folla: %s\n", qPrintable(perche));
        applicazione.exit(1);
    });
    QObject::connect(&folla, &TFollaSfida::Entrati, [] {
        std::printf("entrati\n");
        std::fflush(stdout);
    });
    QObject::connect(&folla, &TFollaSfida::Finita, &applicazione, [&] {
        std::printf("finita %.1f %.1f\n", folla.primo(), folla.ultimo());
        std::fflush(stdout);
        applicazione.exit(0);
    });
    QTimer::singleShot(limite, &applicazione, [&] { applicazione.exit(2); });
    return applicazione.exec();
}

// How late the host's loop wakes for a timer that asks every battito ms.
struct TStallo {
    QElapsedTimer orologio;
    qint64 ultimo = 0;
    double massimo = 0;

    void Azzera()
    {
        massimo = 0;
        ultimo = orologio.nsecsElapsed();
    }
    void Battito()
    {
        const qint64 adesso = orologio.nsecsElapsed();
        massimo = std::max(massimo, static_cast<double>(adesso - ultimo) / 1e6 - battito);
        ultimo = adesso;
    }
};

int Ospite(QCoreApplication& applicazione, TRegole regole)
{
    const long primaKiB = Memoria("VmRSS");
    TImpostazioniSfida impostazioni;
    impostazioni.regole = regole;
    impostazioni.turni = 1;
    impostazioni.secondi = 90;
    TServerSfida server(impostazioni, CasualeDaOrologio(), OrologioStabile());
    const quint16 porta = server.Ascolta(QHostAddress::LocalHost, 0);
    if (porta == 0) {
        std::fprintf(stderr, "Nessuna porta: %s\n", qPrintable(server.erroreAscolto()));
        return 1;
    }
    const long vuotoKiB = Memoria("VmRSS");

    TStallo stallo;
    stallo.orologio.start();
    stallo.Azzera();
    QTimer sveglia;
    sveglia.setTimerType(Qt::PreciseTimer);
    QObject::connect(&sveglia, &QTimer::timeout, [&] { stallo.Battito(); });
    sveglia.start(static_cast<int>(battito));

    double stalloIngresso = 0;
    double stalloTurno = 0;
    double durataInizio = 0;
    long pienoKiB = -1;
    bool iniziato = false;
    QProcess folla;
    folla.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&server, &TServerSfida::Cambiata, [&] {
        if (iniziato || static_cast<int>(server.sfida().giocatori().size()) < giocatori)
            return;
        iniziato = true;
        stalloIngresso = stallo.massimo;
        pienoKiB = Memoria("VmRSS");
        // Starting the round works out its best answer before the clock runs: a wait of
        // its own, told apart from the hand-ins'.
        QElapsedTimer inizio;
        inizio.start();
        server.IniziaTurno();
        durataInizio = static_cast<double>(inizio.nsecsElapsed()) / 1e6;
        stallo.Azzera();
    });
    // Read once the pages are done, so that the loop's wait for the round's end is in it.
    QObject::connect(&folla, &QProcess::finished, &applicazione, [&](int esito) {
        stalloTurno = stallo.massimo;
        applicazione.exit(esito);
    });
    QTimer::singleShot(limite, &applicazione, [&] {
        std::fprintf(stderr, "Tempo scaduto.\n");
        applicazione.exit(2);
    });
    folla.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--folla"), QString::number(porta), QString::fromStdString(server.sfida().codice()),
                 QString::number(giocatori)});
    const int esito = applicazione.exec();
    if (folla.state() != QProcess::NotRunning) {
        folla.kill();
        folla.waitForFinished(5000);
    }
    const QString uscita = QString::fromUtf8(folla.readAllStandardOutput());
    const auto righe = uscita.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const auto finita = std::find_if(righe.begin(), righe.end(),
                                     [](const QString& riga) { return riga.startsWith(QLatin1String("finita ")); });
    if (esito != 0 || finita == righe.end()) {
        std::fprintf(stderr, "La prova non è arrivata in fondo (%d).\n", esito);
        return 1;
    }
    const auto parti = finita->split(QLatin1Char(' '));
    const long dopoKiB = Memoria("VmRSS");
    const int consegnate = server.sfida().turni().empty()
                               ? 0
                               : static_cast<int>(std::count_if(server.sfida().turni().back().risposte.begin(),
                                                                server.sfida().turni().back().risposte.end(),
                                                                [](const TRispostaSfida& r) { return r.risultato.fine == TFine::consegnata; }));
    std::printf("Sfida sotto carico, %d giocatori da %d indirizzi (127.0.0.2 …, 4 per indirizzo; le pagine in un "
                "altro processo), regole %s\n",
                giocatori, (giocatori + 3) / 4, NomeRegole(regole).data());
    std::printf("  risposte consegnate e giudicate: %d\n", consegnate);
    std::printf("  dall'ultima consegna al tabellone finale: primo %s ms, ultimo %s ms (obiettivo <= 200)\n",
                qPrintable(parti.value(1)), qPrintable(parti.value(2)));
    std::printf("  ciclo dell'ospite, ritardo massimo: %.1f ms dal turno alle consegne e al tabellone (obiettivo <= 50)\n",
                stalloTurno);
    std::printf("  ciclo dell'ospite, ritardo massimo mentre entrano i giocatori: %.1f ms\n", stalloIngresso);
    std::printf("  inizio del turno (sorteggio e risposta migliore): %.1f ms\n", durataInizio);
    std::printf("  memoria dell'ospite (VmRSS): %ld KiB all'avvio, %ld KiB in ascolto, %ld KiB con %d giocatori, "
                "%ld KiB dopo il turno; picco %ld KiB\n",
                primaKiB, vuotoKiB, pienoKiB, giocatori, dopoKiB, Memoria("VmHWM"));
    return consegnate == giocatori ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication applicazione(argc, argv);
    const QStringList argomenti = QCoreApplication::arguments();
    if (argomenti.size() == 5 && argomenti.at(1) == QLatin1String("--folla"))
        return Folla(applicazione, argomenti);
    // --libere: the round under the usual rules, whose best answer takes longer to find.
    return Ospite(applicazione, argomenti.contains(QLatin1String("--libere")) ? TRegole::libere : TRegole::sinistra);
}
