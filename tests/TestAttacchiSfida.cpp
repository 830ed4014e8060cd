// The match's host against a hostile device on the room's network (loopback here, with
// 127.0.0.2 … standing for other devices): each row is one attack, the host's expected
// answer, and the host's memory after it, which stays within a few megabytes.

#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Casuale.h"
#include "ClienteGrezzo.h"
#include "IndirizziSfida.h"
#include "ServerSfida.h"
#include "Memoria.h"
#include "TrameSfida.h"

namespace {

// Resident memory of this process (host and attackers alike), in KiB.
long Residente()
{
    return Memoria("VmRSS");
}

// Growth allowed to one attack, in KiB.
constexpr long crescitaMassima = 10 * 1024;

// AddressSanitizer keeps freed memory in quarantine, so the process's size there says
// nothing of what the host holds: the answers are checked, the memory is not.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool misuraMemoria = false;
#else
constexpr bool misuraMemoria = true;
#endif

QString Motivo(const std::optional<QJsonObject>& messaggio)
{
    if (!messaggio)
        return QStringLiteral("nothing");
    return messaggio->value(QLatin1String("tipo")).toString() + QLatin1String(": ")
           + messaggio->value(QLatin1String("motivo")).toString();
}

// Writes up to quanti bytes, scrivi writing a piece and saying its size, never much
// ahead of the host taking them, until the host closes.
void Inonda(TClienteGrezzo& cliente, qint64 quanti, const std::function<qint64()>& scrivi)
{
    QElapsedTimer orologio;
    orologio.start();
    for (qint64 scritti = 0; scritti < quanti && cliente.Aperto() && cliente.risposta().isEmpty() && orologio.elapsed() < 8000;) {
        if (cliente.socket().bytesToWrite() > 256 * 1024) {
            (void)cliente.socket().waitForBytesWritten(20);
            QTest::qWait(1);
            continue;
        }
        scritti += scrivi();
    }
}

struct TAttacco {
    const char* nome;
    // What the host answered, in a few words.
    std::function<QString(quint16 porta, const QString& codice)> attacca;
    const char* atteso;
};

class AttacchiSfida : public ::testing::Test {
protected:
    void SetUp() override
    {
        server_ = std::make_unique<TServerSfida>(TImpostazioniSfida{}, CasualeDaSeme(30), [] { return std::int64_t{0}; });
        porta_ = server_->Ascolta(QHostAddress::LocalHost, 0);
        ASSERT_NE(porta_, 0) << server_->erroreAscolto().toStdString();
    }

    void Prova(const std::vector<TAttacco>& attacchi)
    {
        const QString codice = QString::fromStdString(server_->sfida().codice());
        for (const auto& attacco : attacchi) {
            const long prima = Residente();
            const QString risposta = attacco.attacca(porta_, codice);
            QTest::qWait(100);
            const long dopo = Residente();
            EXPECT_EQ(risposta.toStdString(), attacco.atteso) << attacco.nome;
            if (misuraMemoria) {
                EXPECT_LT(dopo - prima, crescitaMassima) << attacco.nome << ": " << prima << " KiB before, " << dopo << " after";
            }
            std::printf("%-45s %-40s memory %+ld KiB\n", attacco.nome, qPrintable(risposta), dopo - prima);
        }
    }

    std::unique_ptr<TServerSfida> server_;
    quint16 porta_ = 0;
};

QJsonObject Entra(const QString& codice, const QString& nome)
{
    return {{"tipo", "entra"}, {"codice", codice}, {"nome", nome}};
}

} // namespace

// What a connection sends before it is a WebSocket is held to its line and headers:
// 8 KiB, no body, 10 seconds, 8 connections per address; /gioco only from our page.
TEST_F(AttacchiSfida, HoldsLittleForHostileRequests)
{
    Prova({
        {"a header that never ends (4 MiB)",
         [](quint16 porta, const QString&) {
             TClienteGrezzo cliente(porta, QStringLiteral("127.0.0.2"));
             cliente.Scrivi("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Lungo: ");
             Inonda(cliente, 4 << 20, [&cliente] {
                 cliente.Scrivi(QByteArray(64 * 1024, 'a'));
                 return 64 * 1024;
             });
             return QString::number(cliente.Stato());
         },
         "431"},
        {"a chunked body that never ends (4 MiB)",
         [](quint16 porta, const QString&) {
             TClienteGrezzo cliente(porta, QStringLiteral("127.0.0.2"));
             cliente.Scrivi("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n");
             Inonda(cliente, 4 << 20, [&cliente] {
                 cliente.Scrivi(QByteArray("10000\r\n") + QByteArray(0x10000, 'b') + "\r\n");
                 return 0x10000 + 9;
             });
             return QString::number(cliente.Stato());
         },
         "413"},
        {"a WebSocket opening never finished",
         [](quint16 porta, const QString&) {
             TClienteGrezzo cliente(porta, QStringLiteral("127.0.0.2"));
             cliente.Scrivi("GET /gioco HTTP/1.1\r\nUpgrade: websocket\r\n");
             QElapsedTimer orologio;
             orologio.start();
             const int stato = cliente.Stato(12000);
             return QStringLiteral("%1 after %2 s").arg(stato).arg((orologio.elapsed() + 500) / 1000);
         },
         "408 after 10 s"},
        {"nine idle sockets from one address",
         [](quint16 porta, const QString&) {
             // The ninth takes the place of the one idle the longest.
             std::vector<std::unique_ptr<TClienteGrezzo>> fermi;
             for (int i = 0; i < 9; ++i)
                 fermi.push_back(std::make_unique<TClienteGrezzo>(porta, QStringLiteral("127.0.0.3")));
             const auto aperti = [&fermi] {
                 return std::count_if(fermi.begin(), fermi.end(), [](const auto& f) { return f->Aperto(); });
             };
             (void)QTest::qWaitFor([&] { return aperti() <= 8; }, 2000);
             const auto dopoIlNono = aperti();
             const bool primoChiuso = !fermi.front()->Aperto();
             TClienteGrezzo altro(porta, QStringLiteral("127.0.0.9"));
             const int statoAltro = altro.Apri();
             // Kept alive while idle 10 s at most.
             const bool chiusi = QTest::qWaitFor([&] { return aperti() == 0; }, 12000);
             return QStringLiteral("%1 of 9 open, first %2, another address %3, idle %4")
                 .arg(dopoIlNono)
                 .arg(primoChiuso ? QStringLiteral("closed") : QStringLiteral("open"))
                 .arg(statoAltro)
                 .arg(chiusi ? QStringLiteral("closed") : QStringLiteral("open"));
         },
         "8 of 9 open, first closed, another address 101, idle closed"},
        {"nine WebSockets from one address",
         [](quint16 porta, const QString&) {
             std::vector<std::unique_ptr<TClienteGrezzo>> pagine;
             int aperte = 0;
             for (int i = 0; i < 8; ++i) {
                 pagine.push_back(std::make_unique<TClienteGrezzo>(porta, QStringLiteral("127.0.0.8")));
                 aperte += pagine.back()->Apri() == 101 ? 1 : 0;
             }
             TClienteGrezzo nona(porta, QStringLiteral("127.0.0.8"));
             return QStringLiteral("%1 opened, 9th %2").arg(aperte).arg(nona.Stato());
         },
         "8 opened, 9th 503"},
        {"a page of another site opening /gioco",
         [](quint16 porta, const QString&) {
             TClienteGrezzo estranea(porta, QStringLiteral("127.0.0.2"));
             TClienteGrezzo nostra(porta, QStringLiteral("127.0.0.2"));
             TClienteGrezzo strumento(porta, QStringLiteral("127.0.0.2"));
             const QByteArray qui = "http://127.0.0.1:" + QByteArray::number(porta);
             return QStringLiteral("foreign %1, ours %2, none %3")
                 .arg(estranea.Apri("/gioco", "http://evil.example"))
                 .arg(nostra.Apri("/gioco", qui))
                 .arg(strumento.Apri());
         },
         "foreign 403, ours 101, none 101"},
    });
}

// A WebSocket is held to its frames, all of them, to what it leaves unread, to joining
// in time, and its address to a budget of wrong codes and four players.
TEST_F(AttacchiSfida, HoldsLittleForHostileWebSockets)
{
    Prova({
        {"an unread ping flood (8 MiB)",
         [](quint16 porta, const QString&) {
             TClienteGrezzo cliente(porta, QStringLiteral("127.0.0.2"));
             if (cliente.Apri() != 101)
                 return QStringLiteral("not opened");
             cliente.NonLeggere();
             // 65,000 pings of 125 bytes, each of which Qt would answer with a pong.
             Inonda(cliente, 8 << 20, [&cliente] {
                 cliente.Trama(9, QByteArray(125, 'p'));
                 return 131;
             });
             return cliente.AspettaChiusura() ? QStringLiteral("closed") : QStringLiteral("open");
         },
         "closed"},
        {"100,000 empty continuation frames",
         [](quint16 porta, const QString&) {
             TClienteGrezzo cliente(porta, QStringLiteral("127.0.0.2"));
             if (cliente.Apri() != 101)
                 return QStringLiteral("not opened");
             cliente.Trama(1, "{", false);
             for (int i = 0; i < 100000 && cliente.Aperto(); ++i) {
                 cliente.Trama(0, {}, false);
                 if (i % 1000 == 0)
                     QTest::qWait(1);
             }
             return Motivo(cliente.AspettaTipo(QStringLiteral("chiuso")));
         },
         "chiuso: Troppi messaggi: al massimo 20 al secondo."},
        {"a WebSocket that never joins",
         [](quint16 porta, const QString&) {
             TClienteGrezzo cliente(porta, QStringLiteral("127.0.0.2"));
             if (cliente.Apri() != 101)
                 return QStringLiteral("not opened");
             // Closed without a word to the page, which opens another when its player joins.
             (void)QTest::qWaitFor([&cliente] { return !cliente.chiusura().isEmpty(); }, 22000);
             return cliente.chiusura();
         },
         "4002 Nessun ingresso entro 20 secondi."},
        {"guessing the code across reconnects",
         [](quint16 porta, const QString& codice) {
             // Four wrong codes a connection (the fifth would close it), three times.
             for (int volta = 0; volta < 3; ++volta) {
                 TClienteGrezzo cliente(porta, QStringLiteral("127.0.0.4"));
                 cliente.Apri();
                 for (int i = 0; i < 4; ++i) {
                     cliente.Manda(Entra(QStringLiteral("ZZZZZ%1").arg(i), QStringLiteral("Mallory")));
                     (void)cliente.AspettaTipo(QStringLiteral("rifiuto"));
                 }
             }
             TClienteGrezzo indovino(porta, QStringLiteral("127.0.0.4"));
             indovino.Apri();
             indovino.Manda(Entra(codice, QStringLiteral("Mallory")));
             TClienteGrezzo anna(porta, QStringLiteral("127.0.0.5"));
             anna.Apri();
             anna.Manda(Entra(codice, QStringLiteral("Anna")));
             const auto benvenuto = anna.AspettaTipo(QStringLiteral("benvenuto"));
             return Motivo(indovino.AspettaTipo(QStringLiteral("rifiuto"))).left(37) + QStringLiteral(" / another address ")
                    + (benvenuto ? QStringLiteral("joins") : QStringLiteral("refused"));
         },
         "rifiuto: Troppi codici sbagliati da q / another address joins"},
        {"a fifth player from one device",
         [](quint16 porta, const QString& codice) {
             std::vector<std::unique_ptr<TClienteGrezzo>> pagine;
             for (int i = 1; i <= 5; ++i) {
                 pagine.push_back(std::make_unique<TClienteGrezzo>(porta, QStringLiteral("127.0.0.6")));
                 pagine.back()->Apri();
                 pagine.back()->Manda(Entra(codice, QStringLiteral("Bot %1").arg(i)));
                 if (i < 5 && !pagine.back()->AspettaTipo(QStringLiteral("benvenuto")))
                     return QStringLiteral("player %1 refused").arg(i);
             }
             return Motivo(pagine.back()->AspettaTipo(QStringLiteral("rifiuto")));
         },
         "rifiuto: Da questo dispositivo sono già entrati 4 giocatori."},
    });
}

// One address guessing without pause for an hour, over any number of connections, gets
// so few looks at the code that it finds one of 32^6 with a chance below one in a million;
// another address is not held back by it.
TEST(IndirizziSfida, AnHourOfGuessingFindsTheCodeWithAChanceBelowOneInAMillion)
{
    TIndirizziSfida indirizzi;
    long guardati = 0;
    for (std::int64_t adesso = 0; adesso < 3600 * 1000; adesso += 10) {
        if (indirizzi.AttesaTentativo(QStringLiteral("127.0.0.4"), adesso) == 0) {
            ++guardati;
            indirizzi.Sbagliato(QStringLiteral("127.0.0.4"), adesso);
        }
    }
    EXPECT_LE(guardati, TIndirizziSfida::tentativiMassimi + 3600 * 1000 / TIndirizziSfida::ricarica);
    EXPECT_LT(static_cast<double>(guardati) / (32.0 * 32 * 32 * 32 * 32 * 32), 1e-6);
    EXPECT_EQ(indirizzi.AttesaTentativo(QStringLiteral("127.0.0.5"), 3600 * 1000), 0);
}

// Refusals of one address make one line a second at most, which says how many it stands for.
TEST(IndirizziSfida, LogsRefusalsOnceASecondWithTheirCount)
{
    TIndirizziSfida indirizzi;
    std::vector<int> righe;
    for (std::int64_t adesso = 0; adesso <= 2000; adesso += 100) {
        if (const auto quante = indirizzi.Annota(QStringLiteral("127.0.0.2"), adesso))
            righe.push_back(*quante);
    }
    EXPECT_EQ(righe, (std::vector<int>{1, 10, 10}));
    EXPECT_EQ(indirizzi.Annota(QStringLiteral("127.0.0.3"), 2000), 1);
}

// The meter reads a frame's header of every length form, and waits for one cut short.
TEST(TrameSfida, ReadsEveryHeaderFormAndWaitsForACutOne)
{
    struct TCaso {
        QByteArray dati;
        qsizetype testa;
        quint64 carico;
    };
    for (const auto& caso : {TCaso{QByteArray::fromHex("8985") + "abcd", 6, 5},            // ping, masked
                             TCaso{QByteArray::fromHex("00fe0100") + "abcd", 8, 256},    // continuation, 16-bit length
                             TCaso{QByteArray::fromHex("81ff0000000000010000") + "abcd", 14, 65536},
                             TCaso{QByteArray::fromHex("81fe01"), 0, 0},                // cut in the length
                             TCaso{QByteArray::fromHex("8105") + "hello", -1, 0},       // unmasked
                             TCaso{QByteArray::fromHex("c180") + "abcd", -1, 0},        // reserved bit
                             TCaso{QByteArray::fromHex("8380") + "abcd", -1, 0}}) {     // reserved opcode
        quint64 carico = 0;
        EXPECT_EQ(TTrameSfida::Testa(caso.dati.constData(), caso.dati.size(), &carico), caso.testa) << caso.dati.toHex().constData();
        if (caso.testa > 0) {
            EXPECT_EQ(carico, caso.carico) << caso.dati.toHex().constData();
        }
    }
}
