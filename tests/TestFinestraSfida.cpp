#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWebSocket>

#include <gtest/gtest.h>

#include "AllenamentoDiProva.h"
#include "BloccoRegistro.h"
#include "Casuale.h"
#include "CodiceQR.h"
#include "EsitoSfida.h"
#include "FinestraSfida.h"
#include "NomeGiocatore.h"
#include "PodioSfida.h"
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
// The six tiles of a room's board, where they stand in the window.
std::vector<QRect> Tessere(const QWidget& finestra)
{
    std::vector<QRect> tessere;
    for (const char* tessera : {"PTessera1", "PTessera2", "PTessera3", "PTessera4", "PTessera5", "PTessera6"}) {
        const auto* controllo = finestra.findChild<QWidget*>(QString::fromLatin1(tessera));
        tessere.emplace_back(controllo->mapTo(&finestra, QPoint(0, 0)), controllo->size());
    }
    return tessere;
}

// No two tiles over each other.
void NessunaSopra(const std::vector<QRect>& tessere)
{
    for (std::size_t i = 0; i < tessere.size(); ++i)
        for (std::size_t j = i + 1; j < tessere.size(); ++j)
            EXPECT_FALSE(tessere[i].intersects(tessere[j])) << "tiles " << i + 1 << " and " << j + 1;
}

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
    EXPECT_TRUE(Controllo("LValore")->text().startsWith(QStringLiteral("Sulle tessere, la risposta migliore: ")))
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

// At a laptop's 1280 x 720 the host's window fits, its tiles in two rows, none over another.
TEST_F(FinestraSfida, ARoundFitsALaptopsScreen)
{
    const auto anna = Giocatore(QStringLiteral("Anna"));
    finestra->resize(1280, 720);
    finestra->Inizia();
    ASSERT_EQ(finestra->sfida().fase(), TFaseSfida::turno);
    QApplication::processEvents();
    ASSERT_EQ(finestra->size(), QSize(1280, 720));
    const auto tessere = Tessere(*finestra);
    for (const QRect& tessera : tessere)
        EXPECT_LE(tessera.bottom(), 720);
    NessunaSopra(tessere);
}

// The host's window in full screen on a projector's 1920 x 1080, as the room sees it.
class SchermoSfida : public FinestraSfida {
protected:
    static constexpr int alto = 1080;

    void SetUp() override
    {
        FinestraSfida::SetUp();
        finestra->resize(1920, alto);
        QApplication::processEvents();
        ASSERT_EQ(finestra->size(), QSize(1920, alto));
    }
    // The height of what is drawn of the control's text, within the control.
    int Cifre(const char* nome)
    {
        auto* etichetta = finestra->findChild<QWidget*>(QString::fromLatin1(nome));
        EXPECT_NE(etichetta, nullptr) << nome;
        if (etichetta == nullptr)
            return 0;
        EXPECT_TRUE(etichetta->isVisible()) << nome;
        const QString testo = etichetta->property("text").toString();
        const QRect cifre = QFontMetrics(etichetta->font()).tightBoundingRect(testo);
        EXPECT_LE(cifre.height(), etichetta->height()) << nome;
        EXPECT_LE(cifre.width(), etichetta->width()) << nome;
        return cifre.height();
    }
    // A round played to its end by the players on the host's window.
    void Turno()
    {
        finestra->Inizia();
        ASSERT_EQ(finestra->sfida().fase(), TFaseSfida::turno);
        QApplication::processEvents();
        finestra->ChiudiTurno();
        QApplication::processEvents();
    }
    // A match of its own with so many players, each of whom handed in one step.
    std::unique_ptr<TSfida> Sfida(int giocatori)
    {
        TImpostazioniSfida impostazioni;
        impostazioni.turni = 2;
        auto sfida = std::make_unique<TSfida>(impostazioni, CasualeDaSeme(3), [this] { return adesso; }, RegoleNomi());
        std::vector<std::string> gettoni;
        for (int g = 1; g <= giocatori; ++g)
            gettoni.push_back(sfida->Entra(sfida->codice(), "Giocatore " + std::to_string(g)).gettone);
        EXPECT_TRUE(sfida->IniziaTurno());
        for (std::size_t g = 0; g < gettoni.size(); ++g) {
            adesso += 700;
            sfida->Passo(gettoni[g], g % 6, TOperatore::piu, (g + 1) % 6);
            sfida->Consegna(gettoni[g]);
        }
        EXPECT_NE(sfida->fase(), TFaseSfida::turno);
        return sfida;
    }
};

// During a round the target's digits are at least 15 % of the screen's height, the
// tiles' and the clock's at least 10 %, each whole inside its control.
TEST_F(SchermoSfida, RoundShowsTargetTilesAndClockLargeInFullScreen)
{
    const auto anna = Giocatore(QStringLiteral("Anna"));
    finestra->Inizia();
    ASSERT_EQ(finestra->sfida().fase(), TFaseSfida::turno);
    QApplication::processEvents();
    EXPECT_GE(Cifre("PanelTarget") * 100, alto * 15) << Cifre("PanelTarget");
    EXPECT_GE(Cifre("LTempo") * 100, alto * 10) << Cifre("LTempo");
    for (const char* tessera : {"PTessera1", "PTessera2", "PTessera3", "PTessera4", "PTessera5", "PTessera6"})
        EXPECT_GE(Cifre(tessera) * 100, alto * 10) << tessera << " " << Cifre(tessera);
    NessunaSopra(Tessere(*finestra));
    // Everything on the screen, nothing under its foot.
    for (const char* nome : {"PanelTarget", "PTessera6", "LConsegnate", "PChiudi"}) {
        auto* controllo = Controllo<QWidget>(nome);
        EXPECT_LE(controllo->mapTo(finestra.get(), QPoint(0, controllo->height())).y(), alto) << nome;
    }
}

// Between rounds the scoreboard and the best answer fill the screen: for a dozen players
// every row in sight, names and points at least 4 % of the height; a longer table turns
// its pages by itself.
TEST_F(SchermoSfida, ScoreboardOfADozenFillsTheScreenBetweenRounds)
{
    const auto anna = Giocatore(QStringLiteral("Anna"));
    Turno();
    ASSERT_EQ(finestra->sfida().fase(), TFaseSfida::risultati);
    EXPECT_FALSE(Controllo<QWidget>("PanelTarget")->isVisible());
    auto* esito = finestra->findChild<TEsitoSfida*>();
    ASSERT_NE(esito, nullptr);
    const auto dodici = Sfida(12);
    esito->Mostra(*dodici);
    QApplication::processEvents();
    auto* migliore = Controllo("LMigliore");
    EXPECT_TRUE(migliore->isVisible());
    // The best answer's steps, down to its value.
    EXPECT_TRUE(migliore->text().endsWith(QStringLiteral("= %1").arg(dodici->turni().back().migliore.risultato)))
        << migliore->text().toStdString();
    EXPECT_GE(migliore->font().pixelSize() * 100, alto * 4) << migliore->font().pixelSize();
    for (const char* nome : {"TRisposte", "TClassifica"}) {
        SCOPED_TRACE(nome);
        auto* tabella = Controllo<QTableWidget>(nome);
        ASSERT_TRUE(tabella->isVisible());
        ASSERT_EQ(tabella->rowCount(), 12);
        const QRect ultima = tabella->visualItemRect(tabella->item(11, 1));
        EXPECT_LE(ultima.bottom(), tabella->viewport()->height());
        EXPECT_GE(ultima.height() * 100, alto * 4) << ultima.height();
        for (int colonna : {1, 2}) {
            const QFont carattere = tabella->item(11, colonna)->font();
            EXPECT_GE(carattere.pixelSize() * 100, alto * 4) << carattere.pixelSize();
            const QString testo = tabella->item(11, colonna)->text();
            EXPECT_LE(QFontMetrics(carattere).horizontalAdvance(testo), tabella->columnWidth(colonna)) << testo.toStdString();
        }
    }

    const auto trenta = Sfida(30);
    esito->Mostra(*trenta);
    QApplication::processEvents();
    auto* classifica = Controllo<QTableWidget>("TClassifica");
    EXPECT_GE(classifica->item(0, 1)->font().pixelSize() * 100, alto * 4);
    ASSERT_GT(classifica->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(classifica->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return classifica->verticalScrollBar()->value() > 0; }, 8000));
}

// At the end a podium of the first three, the first the largest, beside the whole standing.
TEST_F(SchermoSfida, MatchEndsWithAPodiumAndTheWholeStanding)
{
    const auto anna = Giocatore(QStringLiteral("Anna"));
    const auto bruno = Giocatore(QStringLiteral("Bruno"));
    Turno();
    Turno();
    ASSERT_EQ(finestra->sfida().fase(), TFaseSfida::finita);
    const auto classifica = finestra->sfida().Classifica();
    ASSERT_EQ(classifica.size(), 2u);
    auto* podio = finestra->findChild<TPodioSfida*>();
    ASSERT_NE(podio, nullptr);
    EXPECT_TRUE(podio->isVisible());
    EXPECT_EQ(podio->nome(0).text(), QString::fromStdString(classifica[0].nome));
    EXPECT_EQ(podio->nome(1).text(), QString::fromStdString(classifica[1].nome));
    EXPECT_FALSE(podio->nome(2).isVisible());
    EXPECT_GE(podio->nome(0).font().pixelSize() * 100, alto * 6) << podio->nome(0).font().pixelSize();
    EXPECT_GE(podio->nome(0).font().pixelSize(), podio->nome(1).font().pixelSize());
    // The first's step stands highest.
    EXPECT_LT(podio->gradino(0).geometry().top(), podio->gradino(1).geometry().top());
    auto* tabella = Controllo<QTableWidget>("TClassifica");
    EXPECT_TRUE(tabella->isVisible());
    EXPECT_EQ(tabella->rowCount(), 2);
    EXPECT_GE(tabella->item(1, 1)->font().pixelSize() * 100, alto * 4);
    EXPECT_FALSE(Controllo<QWidget>("TRisposte")->isVisible());
}


// A match opened from the trainer (Ctrl+M, "Sfida") binds no port until the host, who
// sees the settings and which network the room will use, presses "Apri la stanza";
// choosing the network binds none either. Then it listens where chosen, with its code, and
// a browser connects.
TEST_F(Allenamento, AMatchFromTheTrainerListensOnlyOnceTheRoomIsOpened)
{
    Scegli("ASfida");
    auto* sfida = finestra->findChild<TFinestraSfida*>();
    ASSERT_NE(sfida, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sfida));
    const auto Pulsante = [sfida](const char* nome) {
        return sfida->findChild<QPushButton*>(QString::fromLatin1(nome));
    };
    auto* questoComputer = sfida->findChild<QRadioButton*>(QStringLiteral("RQuestoComputer"));
    auto* reteLocale = sfida->findChild<QRadioButton*>(QStringLiteral("RReteLocale"));
    ASSERT_TRUE(questoComputer != nullptr && reteLocale != nullptr);
    EXPECT_TRUE(questoComputer->isVisible() && reteLocale->isVisible());
    EXPECT_TRUE(reteLocale->isChecked());
    EXPECT_FALSE(sfida->inAscolto());
    EXPECT_TRUE(sfida->indirizzi().isEmpty());
    EXPECT_TRUE(Pulsante("PApri")->isVisible());
    EXPECT_FALSE(Pulsante("PInizia")->isVisible());

    QSignalSpy ascolta(sfida, &TFinestraSfida::ascolta);
    questoComputer->click();
    EXPECT_FALSE(sfida->inAscolto());
    EXPECT_EQ(ascolta.count(), 0);

    QTest::mouseClick(Pulsante("PApri"), Qt::LeftButton);
    ASSERT_TRUE(sfida->inAscolto()) << sfida->erroreAscolto().toStdString();
    EXPECT_EQ(ascolta.count(), 1);
    ASSERT_EQ(sfida->indirizzi().size(), 1);
    const QUrl indirizzo(sfida->indirizzi().front());
    EXPECT_EQ(indirizzo.host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(sfida->findChild<QLabel*>(QStringLiteral("LCodiceGrande"))->text(), sfida->codice());
    EXPECT_FALSE(Pulsante("PApri")->isVisible());
    EXPECT_TRUE(Pulsante("PInizia")->isVisible());
    TGiocatoreDiProva giocatore(static_cast<quint16>(indirizzo.port()));
    EXPECT_TRUE(giocatore.collegato());
}

} // namespace
