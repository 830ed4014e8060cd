// A host of a match without a window, for tests that drive it from outside: it serves
// the players' page on 127.0.0.1 only, prints what the real host prints on standard
// output, and takes the host's actions as lines on standard input:
//     inizia   starts the first or next round
//     chiudi   ends the round on now
//     togli N  removes the player named N, as a click in the host's list does
//     esci     ends the program (so does the end of input)
// Besides the real host's lines it prints "Entrato: <nome>" as each player joins and
// "Turno finito: <n>" as each round ends, so that a test can wait for them. With
// --cartella its host (TOspiteSfida, the window's) stores the match in the record there
// after every round and at the end.

#include <cstdint>
#include <cstddef>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>

#include <unistd.h>

#include "Casuale.h"
#include "Orologio.h"
#include "OspiteSfida.h"
#include "Registro.h"
#include "ServerSfida.h"
#include "Sfida.h"

namespace {

constexpr std::string_view uso =
    "Uso: numerello-test-ospite [--turni N] [--secondi S] [--porta P] [--seme N] [--cartella DIR]\n"
    "Ospita una sfida su 127.0.0.1 senza finestra; legge dall'ingresso inizia, chiudi,\n"
    "togli NOME, esci.\n";

struct TOpzioni {
    TImpostazioniSfida impostazioni;
    quint16 porta = TServerSfida::portaPredefinita;
    std::optional<std::uint64_t> seme;
    QString cartella;
};

std::optional<TOpzioni> LeggiOpzioni(const QStringList& argomenti)
{
    TOpzioni opzioni;
    for (qsizetype i = 1; i < argomenti.size(); ++i) {
        const QString& nome = argomenti[i];
        if (i + 1 >= argomenti.size())
            return std::nullopt;
        const QString& valore = argomenti[++i];
        bool ok = false;
        const qulonglong numero = valore.toULongLong(&ok);
        if (nome == QLatin1String("--cartella")) {
            opzioni.cartella = valore;
            continue;
        }
        if (!ok)
            return std::nullopt;
        if (nome == QLatin1String("--turni") && numero >= turniMinimi && numero <= turniMassimi)
            opzioni.impostazioni.turni = static_cast<std::int32_t>(numero);
        else if (nome == QLatin1String("--secondi") && numero <= 3600)
            opzioni.impostazioni.secondi = static_cast<std::int32_t>(numero);
        else if (nome == QLatin1String("--porta") && numero <= 65535)
            opzioni.porta = static_cast<quint16>(numero);
        else if (nome == QLatin1String("--seme"))
            opzioni.seme = numero;
        else
            return std::nullopt;
    }
    return opzioni;
}

// One line on standard output, at once: the test reads it while the host runs.
void Scrivi(const std::string& riga)
{
    std::cout << riga << '\n' << std::flush;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication applicazione(argc, argv);
    const std::optional<TOpzioni> opzioni = LeggiOpzioni(QCoreApplication::arguments());
    if (!opzioni) {
        std::cerr << uso;
        return 2;
    }

    // Made before the host, so that it outlives everything the host may still save.
    std::optional<TRegistro> registro;
    if (!opzioni->cartella.isEmpty()) {
        QDir().mkpath(opzioni->cartella);
        registro.emplace(opzioni->cartella);
    }

    TOspiteSfida ospite(registro ? &*registro : nullptr, opzioni->impostazioni,
                        opzioni->seme ? CasualeDaSeme(*opzioni->seme) : CasualeDaOrologio(), OrologioStabile());
    const quint16 porta = ospite.Ascolta(true, opzioni->porta);
    if (porta == 0) {
        std::cerr << "Impossibile ascoltare: " << ospite.erroreAscolto().toStdString() << '\n';
        return 1;
    }
    Scrivi("Indirizzo: " + ospite.indirizzi().value(0).toStdString());
    Scrivi("Codice: " + ospite.sfida().codice());
    QObject::connect(&ospite, &TOspiteSfida::SalvataggioCambiato, &applicazione, [&ospite] {
        if (!ospite.avvisoSalvataggio().isEmpty())
            std::cerr << "Sfida non salvata: " << ospite.avvisoSalvataggio().toStdString() << '\n';
    });

    // Names, once each: a removed player leaves the list, and its name cannot come back.
    std::set<std::string> entrati;
    QObject::connect(&ospite, &TOspiteSfida::Cambiata, &applicazione, [&ospite, &entrati] {
        for (const auto& giocatore : ospite.sfida().giocatori())
            if (entrati.insert(giocatore.nome).second)
                Scrivi("Entrato: " + giocatore.nome);
    });
    QObject::connect(&ospite, &TOspiteSfida::TurnoFinito, &applicazione, [&ospite] {
        Scrivi("Turno finito: " + std::to_string(ospite.sfida().numeroTurno()));
    });
    QObject::connect(&ospite, &TOspiteSfida::SfidaFinita, &applicazione, [&ospite] {
        Scrivi("Classifica finale:");
        std::cout << ospite.sfida().TestoClassifica();
        if (!ospite.sfida().TestoClassifica().ends_with('\n'))
            std::cout << '\n';
        std::cout << std::flush;
    });

    // The host's commands, a line each; the end of input ends the host.
    std::string ricevuto;
    QSocketNotifier ingresso(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&ingresso, &QSocketNotifier::activated, &applicazione, [&] {
        char blocco[256];
        const ssize_t letti = ::read(STDIN_FILENO, blocco, sizeof blocco);
        if (letti <= 0) {
            ingresso.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        ricevuto.append(blocco, static_cast<std::size_t>(letti));
        for (std::size_t fine; (fine = ricevuto.find('\n')) != std::string::npos;) {
            const std::string comando = ricevuto.substr(0, fine);
            ricevuto.erase(0, fine + 1);
            if (comando == "inizia") {
                if (!ospite.IniziaTurno()) {
                    Scrivi("Turno non iniziato");
                    continue;
                }
                Scrivi("Turno iniziato: " + std::to_string(ospite.sfida().numeroTurno()));
            } else if (comando.starts_with("togli ")) {
                const QString nome = QString::fromStdString(comando.substr(6));
                Scrivi(ospite.Rimuovi(nome) ? "Tolto: " + comando.substr(6) : "Nessuno da togliere");
            } else if (comando == "chiudi") {
                Scrivi(ospite.ChiudiTurno() ? "Turno chiuso" : "Nessun turno da chiudere");
            } else if (comando == "esci") {
                QCoreApplication::quit();
            } else if (!comando.empty()) {
                std::cerr << "Comando sconosciuto: " << comando << '\n';
            }
        }
    });

    return QCoreApplication::exec();
}
