#include <cstdint>
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWebSocket>

#include <gtest/gtest.h>

#include "BloccoRegistro.h"
#include "Casuale.h"
#include "CodiceQR.h"
#include "FinestraSfida.h"
#include "Registro.h"
#include "ServerSfida.h"
#include "Sfida.h"

namespace {

// A player's browser, on loopback: one WebSocket to the host's game.
class TGiocatoreDiProva {
public:
    explicit TGiocatoreDiProva(quint16 porta)
    {
        QSignalSpy aperto(&presa, &QWebSocket::connected);
        presa.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/gioco").arg(porta)));
        aperto.wait(5000);
    }
    bool collegato() const { return presa.state() == QAbstractSocket::ConnectedState; }
    void Manda(const QJsonObject& messaggio)
    {
        presa.sendTextMessage(QString::fromUtf8(QJsonDocument(messaggio).toJson(QJsonDocument::Compact)));
    }
    // The next message of that tipo, skipping the others; empty after five seconds.
    QJsonObject Aspetta(const QString& tipo)
    {
        QJsonObject trovato;
        const auto connessione = QObject::connect(&presa, &QWebSocket::textMessageReceived, &presa,
                                                  [&](const QString& testo) {
            const QJsonObject messaggio = QJsonDocument::fromJson(testo.toUtf8()).object();
            if (trovato.isEmpty() && messaggio.value(QStringLiteral("tipo")).toString() == tipo)
                trovato = messaggio;
        });
        static_cast<void>(QTest::qWaitFor([&] { return !trovato.isEmpty(); }, 5000));
        QObject::disconnect(connessione);
        return trovato;
    }
    QJsonObject Entra(const QString& codice, const QString& nome)
    {
        Manda({{QStringLiteral("tipo"), QStringLiteral("entra")}, {QStringLiteral("codice"), codice},
               {QStringLiteral("nome"), nome}});
        return Aspetta(QStringLiteral("benvenuto"));
    }

    QWebSocket presa;
};

// The host's window on 127.0.0.1 alone ("solo questo computer"), with a clock that
// moves only when the test moves it, and settings and record in a folder of its own.
class FinestraSfida : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cartella.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella.filePath(QStringLiteral("config")));
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        TImpostazioniSfida impostazioni;
        impostazioni.turni = 2;
        finestra = std::make_unique<TFinestraSfida>(registro, impostazioni, true, 28765, CasualeDaSeme(5),
                                                    [this] { return adesso; });
        finestra->show();
        ASSERT_TRUE(finestra->inAscolto()) << finestra->erroreAscolto().toStdString();
    }
    void TearDown() override { QLocale::setDefault(regione); }

    template <typename T = QLabel>
    T* Controllo(const char* nome)
    {
        auto* controllo = finestra->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(controllo, nullptr) << nome;
        return controllo;
    }
    quint16 Porta() const { return static_cast<quint16>(QUrl(finestra->indirizzi().value(0)).port()); }
    // The names in the players' list, as the list holds them.
    QStringList Nomi()
    {
        QStringList nomi;
        auto* lista = Controllo<QListWidget>("LGiocatori");
        for (int i = 0; i < lista->count(); ++i)
            nomi << lista->item(i)->data(Qt::UserRole).toString();
        return nomi;
    }
    std::unique_ptr<TGiocatoreDiProva> Giocatore(const QString& nome)
    {
        auto giocatore = std::make_unique<TGiocatoreDiProva>(Porta());
        EXPECT_TRUE(giocatore->collegato());
        EXPECT_FALSE(giocatore->Entra(finestra->codice(), nome).isEmpty()) << nome.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Nomi().contains(nome); }, 5000)) << nome.toStdString();
        return giocatore;
    }

    const QLocale regione;
    QTemporaryDir cartella;
    TRegistro registro{cartella.path()};
    std::int64_t adesso = 1'000'000;
    std::unique_ptr<TFinestraSfida> finestra;
};

// Before the first round the room's door: the code large, this computer's address as
// text and as a QR code, "Inizia" waiting for a player.
TEST_F(FinestraSfida, ShowsCodeAndLoopbackAddressBeforeTheMatch)
{
    const QString codice = finestra->codice();
    EXPECT_EQ(codice.size(), 6);
    EXPECT_EQ(Controllo("LCodiceGrande")->text(), codice);
    ASSERT_EQ(finestra->indirizzi().size(), 1);
    const QString indirizzo = finestra->indirizzi().front();
    EXPECT_TRUE(indirizzo.startsWith(QStringLiteral("http://127.0.0.1:"))) << indirizzo.toStdString();
    EXPECT_TRUE(indirizzo.endsWith(QLatin1Char('/')));
    EXPECT_EQ(Controllo("LIndirizziGrandi")->text(), indirizzo);
    auto* qr = Controllo<TCodiceQR>("QRIndirizzo");
    EXPECT_EQ(qr->testo(), indirizzo);
    EXPECT_FALSE(qr->moduli().isNull());
    EXPECT_FALSE(Controllo<QPushButton>("PInizia")->isEnabled());
    EXPECT_FALSE(Controllo<QWidget>("PanelTarget")->isVisible());
}

// Players show as they join, a name with markup as its characters; a removed player
// leaves the list and loses its connection.
TEST_F(FinestraSfida, ListsPlayersAsTextAndRemovesThem)
{
    const QString marcato = QStringLiteral("<b>Anna</b>");
    const auto anna = Giocatore(marcato);
    const auto bruno = Giocatore(QStringLiteral("Bruno"));
    EXPECT_EQ(Nomi(), (QStringList{marcato, QStringLiteral("Bruno")}));
    auto* lista = Controllo<QListWidget>("LGiocatori");
    EXPECT_TRUE(lista->item(0)->text().startsWith(marcato)) << lista->item(0)->text().toStdString();
    EXPECT_TRUE(Controllo<QPushButton>("PInizia")->isEnabled());

    EXPECT_TRUE(finestra->Rimuovi(QStringLiteral("Bruno")));
    EXPECT_EQ(Nomi(), QStringList{marcato});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bruno->collegato(); }, 5000));
    EXPECT_TRUE(anna->collegato());
}

// A whole match of two rounds: the board shows the target and how many handed in, and
// no answer until the round ends; then the scoreboard; at the end the ranking, copied
// as the match writes it, and the match in the record.
TEST_F(FinestraSfida, PlaysRoundsOnTheBoardAndCopiesTheRanking)
{
    const auto anna = Giocatore(QStringLiteral("Anna"));
    const auto bruno = Giocatore(QStringLiteral("Bruno"));
    QTest::keyClick(finestra.get(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(finestra->sfida().fase(), TFaseSfida::turno);
    const TGioco gioco = finestra->sfida().gioco();
    EXPECT_EQ(Controllo("PanelTarget")->text(), QString::number(gioco.obiettivo));
    EXPECT_EQ(Controllo("LNum1")->text(), QString::number(gioco.numeri[0]));
    EXPECT_EQ(Controllo("LConsegnate")->text(), QStringLiteral("Consegnate: 0 su 2"));
    EXPECT_EQ(Controllo("LTempo")->text(), QStringLiteral("0:30"));
    // The board grows with the window, its parts one under the other: the page the host
    // saw before the round, larger, must not squeeze it.
    finestra->resize(900, 650);
    QTest::qWait(50);
    const QWidget* tabellone = Controllo<QWidget>("PanelTarget")->parentWidget();
    EXPECT_GT(tabellone->width(), 700);
    EXPECT_LT(tabellone->geometry().bottom(), Controllo<QWidget>("BTempo")->geometry().top());

    anna->Manda({{QStringLiteral("tipo"), QStringLiteral("passo")}, {QStringLiteral("prima"), 0},
                 {QStringLiteral("operatore"), QStringLiteral("+")}, {QStringLiteral("seconda"), 1}});
    anna->Manda({{QStringLiteral("tipo"), QStringLiteral("consegna")}});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Controllo("LConsegnate")->text() == QStringLiteral("Consegnate: 1 su 2"); }, 5000));
    // Nothing of Anna's answer is on the host's screen while the round is on.
    EXPECT_FALSE(Controllo<QTableWidget>("TRisposte")->isVisible());

    finestra->ChiudiTurno();
    ASSERT_EQ(finestra->sfida().fase(), TFaseSfida::risultati);
    auto* risposte = Controllo<QTableWidget>("TRisposte");
    EXPECT_TRUE(risposte->isVisible());
    ASSERT_EQ(risposte->rowCount(), 2);
    EXPECT_EQ(risposte->item(0, 0)->text(), QStringLiteral("Anna"));
    EXPECT_EQ(risposte->item(0, 1)->text(),
              QStringLiteral("%1 + %2").arg(gioco.numeri[0]).arg(gioco.numeri[1]));
    EXPECT_EQ(Controllo<QPushButton>("PInizia")->text(), QStringLiteral("&Turno successivo"));
    // The best answer on the tiles.
    const TValMigliore& migliore = finestra->sfida().turni().back().migliore;
    EXPECT_TRUE(Controllo("LValore")->text().startsWith(QStringLiteral("Risposta migliore: ")))
        << Controllo("LValore")->text().toStdString();
    EXPECT_TRUE(Controllo("LValore")->text().endsWith(QStringLiteral("= %1.").arg(migliore.risultato)))
        << Controllo("LValore")->text().toStdString();

    finestra->Inizia();
    ASSERT_EQ(finestra->sfida().fase(), TFaseSfida::turno);
    QSignalSpy finita(finestra.get(), &TFinestraSfida::finita);
    finestra->ChiudiTurno();
    ASSERT_EQ(finestra->sfida().fase(), TFaseSfida::finita);
    EXPECT_EQ(finita.count(), 1);
    auto* copia = Controllo<QPushButton>("PCopia");
    EXPECT_TRUE(copia->isVisible());
    QTest::mouseClick(copia, Qt::LeftButton);
    const QString classifica = QGuiApplication::clipboard()->text();
    EXPECT_EQ(classifica, QString::fromStdString(finestra->sfida().TestoClassifica()));
    EXPECT_TRUE(classifica.startsWith(QStringLiteral("1. Anna"))) << classifica.toStdString();

    const TElencoSfide registrate = registro.Sfide(5);
    ASSERT_EQ(registrate.sfide.size(), 1u);
    EXPECT_EQ(registrate.sfide.front().codice, finestra->codice());
    EXPECT_EQ(registrate.sfide.front().giocati, 2);
    EXPECT_TRUE(registrate.sfide.front().completa);
}

// A save the record refuses is said on the status line, and stays said as the next
// round starts, until a save succeeds.
TEST_F(FinestraSfida, AFailedSaveStaysOnTheStatusLine)
{
    const auto anna = Giocatore(QStringLiteral("Anna"));
    finestra->Inizia();
    ASSERT_EQ(finestra->sfida().fase(), TFaseSfida::turno);
    {
        const TBloccoRegistro blocco(cartella.path());
        finestra->ChiudiTurno();
    }
    ASSERT_EQ(finestra->sfida().fase(), TFaseSfida::risultati);
    const QString avviso = Controllo("LStato")->text();
    EXPECT_TRUE(avviso.startsWith(QStringLiteral("La sfida non è stata salvata"))) << avviso.toStdString();

    finestra->Inizia();
    ASSERT_EQ(finestra->sfida().fase(), TFaseSfida::turno);
    EXPECT_EQ(Controllo("LStato")->text(), avviso);
    finestra->ChiudiTurno();
    ASSERT_EQ(finestra->sfida().fase(), TFaseSfida::finita);
    EXPECT_TRUE(Controllo("LStato")->text().isEmpty()) << Controllo("LStato")->text().toStdString();
    EXPECT_EQ(registro.Sfide(5).sfide.size(), 1u);
}

} // namespace
