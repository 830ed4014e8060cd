#include <QDir>
#include <QEventLoop>
#include <QJsonArray>
#include <QSet>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringList>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "ClienteSfida.h"
#include "Casuale.h"
#include "ConnessioneSfida.h"
#include "LetturaMessaggio.h"
#include "ProtocolloSfida.h"
#include "ServerSfida.h"

namespace {

QString Testo(const QJsonObject& messaggio, const char* campo)
{
    return messaggio.value(QLatin1String(campo)).toString();
}

QJsonObject Entra(const QString& codice, const QString& nome)
{
    return {{"tipo", "entra"}, {"codice", codice}, {"nome", nome}};
}

QJsonObject Rientra(const QString& gettone)
{
    return {{"tipo", "rientra"}, {"gettone", gettone}};
}

QJsonObject Passo(int prima, const char* operatore, int seconda)
{
    return {{"tipo", "passo"}, {"prima", prima}, {"operatore", operatore}, {"seconda", seconda}};
}

QJsonObject Solo(const char* tipo)
{
    return {{"tipo", tipo}};
}

QStringList Nomi(const QJsonArray& righe)
{
    QStringList nomi;
    for (const auto& riga : righe)
        nomi.append(riga.isString() ? riga.toString() : riga.toObject().value(QLatin1String("nome")).toString());
    return nomi;
}

// What one GET on loopback got back.
struct TScaricato {
    int stato = 0;
    QString tipo;
    QByteArray politica;  // Content-Security-Policy
    QByteArray contenuto;
};

TScaricato Scarica(quint16 porta, const QString& percorso)
{
    QNetworkAccessManager rete;
    QUrl indirizzo(QStringLiteral("http://127.0.0.1:%1").arg(porta));
    indirizzo.setPath(percorso, QUrl::StrictMode);
    std::unique_ptr<QNetworkReply> risposta(rete.get(QNetworkRequest(indirizzo)));
    QEventLoop ciclo;
    QObject::connect(risposta.get(), &QNetworkReply::finished, &ciclo, &QEventLoop::quit);
    QTimer::singleShot(TClienteSfida::attesa, &ciclo, &QEventLoop::quit);
    ciclo.exec();
    return {risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            risposta->header(QNetworkRequest::ContentTypeHeader).toString(),
            risposta->rawHeader("Content-Security-Policy"), risposta->readAll()};
}

// A match on loopback with a clock the test moves: a round of 30 seconds lasts until
// the test says so.
class ServerSfida : public ::testing::Test {
protected:
    void SetUp() override { Avvia({}); }

    void Avvia(const TImpostazioniSfida& impostazioni)
    {
        server_.reset();
        server_ = std::make_unique<TServerSfida>(impostazioni, CasualeDaSeme(24), [this] { return adesso_; });
        QObject::connect(server_.get(), &TServerSfida::Respinto, [this](const QString& motivo) {
            respinti_.append(motivo);
        });
        QObject::connect(server_.get(), &TServerSfida::TurnoFinito, [this] { ++turniFiniti_; });
        porta_ = server_->Ascolta(QHostAddress::LocalHost, 0);
        ASSERT_NE(porta_, 0) << server_->erroreAscolto().toStdString();
    }

    QString codice() const { return QString::fromStdString(server_->sfida().codice()); }

    // A page joined as nome, its welcome and first state taken; its token in gettone.
    std::unique_ptr<TClienteSfida> Giocatore(const QString& nome, QString* gettone = nullptr)
    {
        auto cliente = std::make_unique<TClienteSfida>(porta_);
        cliente->Manda(Entra(codice(), nome));
        const auto benvenuto = cliente->AspettaTipo(QStringLiteral("benvenuto"));
        EXPECT_TRUE(benvenuto) << nome.toStdString();
        if (benvenuto && gettone)
            *gettone = Testo(*benvenuto, "gettone");
        return cliente;
    }

    // The player's first step, on the tiles of places 0 and 1: an answer under either rules.
    static void UnPasso(TClienteSfida& cliente)
    {
        cliente.Manda(Passo(0, "+", 1));
        ASSERT_TRUE(cliente.Aspetta([](const QJsonObject& m) {
            return Testo(m, "tipo") == QLatin1String("stato") && m.value(QLatin1String("passi")).toInt() == 1;
        }));
    }

    std::int64_t adesso_ = 0;
    std::unique_ptr<TServerSfida> server_;
    quint16 porta_ = 0;
    QStringList respinti_;
    int turniFiniti_ = 0;
};

// A player joins with the room's code and a name, gets its token, and every page sees
// the list of players grow; the code may come in lower case; a name with markup stays text.
TEST_F(ServerSfida, JoinsWithTheCodeAndAName)
{
    auto anna = std::make_unique<TClienteSfida>(porta_);
    anna->Manda(Entra(codice(), QStringLiteral("Anna")));
    const auto benvenuto = anna->AspettaTipo(QStringLiteral("benvenuto"));
    ASSERT_TRUE(benvenuto);
    EXPECT_EQ(Testo(*benvenuto, "nome"), QStringLiteral("Anna"));
    EXPECT_EQ(Testo(*benvenuto, "gettone").size(), 32);
    EXPECT_EQ(Testo(*benvenuto, "codice"), codice());
    const auto stato = anna->AspettaStato(QStringLiteral("attesa"));
    ASSERT_TRUE(stato);
    EXPECT_EQ(Nomi(stato->value(QLatin1String("giocatori")).toArray()), QStringList{QStringLiteral("Anna")});
    EXPECT_EQ(stato->value(QLatin1String("turni")).toInt(), 5);
    EXPECT_EQ(Testo(*stato, "regole"), QStringLiteral("sinistra"));

    auto bruno = std::make_unique<TClienteSfida>(porta_);
    bruno->Manda(Entra(codice().toLower(), QStringLiteral("<b>Bruno</b>")));
    ASSERT_TRUE(bruno->AspettaTipo(QStringLiteral("benvenuto")));
    const auto dopo = anna->AspettaStato(QStringLiteral("attesa"));
    ASSERT_TRUE(dopo);
    EXPECT_EQ(Nomi(dopo->value(QLatin1String("giocatori")).toArray()),
              (QStringList{QStringLiteral("Anna"), QStringLiteral("<b>Bruno</b>")}));
    EXPECT_TRUE(server_->Collegato(QStringLiteral("Anna")));
}

// A wrong code is refused with its reason and the page may try again; the fifth closes
// the connection, and the room goes on taking players.
TEST_F(ServerSfida, FiveWrongCodesCloseTheConnection)
{
    TClienteSfida intruso(porta_);
    for (int volta = 1; volta <= 4; ++volta) {
        intruso.Manda(Entra(QStringLiteral("ZZZZZZ"), QStringLiteral("Ugo")));
        const auto rifiuto = intruso.AspettaTipo(QStringLiteral("rifiuto"));
        ASSERT_TRUE(rifiuto) << volta;
        EXPECT_FALSE(Testo(*rifiuto, "motivo").isEmpty());
    }
    EXPECT_TRUE(intruso.Aperto());
    intruso.Manda(Entra(QStringLiteral("ZZZZZZ"), QStringLiteral("Ugo")));
    const auto chiuso = intruso.AspettaTipo(QStringLiteral("chiuso"));
    ASSERT_TRUE(chiuso);
    EXPECT_FALSE(Testo(*chiuso, "motivo").isEmpty());
    ASSERT_TRUE(intruso.AspettaChiusura());
    EXPECT_EQ(intruso.socket().closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
    EXPECT_EQ(respinti_.size(), 1);

    Giocatore(QStringLiteral("Anna"));
    EXPECT_EQ(server_->sfida().giocatori().size(), 1u);
}

// A name already in the room, whatever its letter case or the spaces around it, is
// refused with a reason; the page stays connected and may choose another. An emoji
// family, joiners and all, is a name's part like any other.
TEST_F(ServerSfida, RefusesANameAlreadyInTheRoom)
{
    auto anna = Giocatore(QStringLiteral("Anna"));
    TClienteSfida altra(porta_);
    for (const QString& nome : {QStringLiteral("anna"), QStringLiteral("Anna\u00A0")}) {
        altra.Manda(Entra(codice(), nome));
        const auto rifiuto = altra.AspettaTipo(QStringLiteral("rifiuto"));
        ASSERT_TRUE(rifiuto) << nome.toStdString();
        EXPECT_TRUE(Testo(*rifiuto, "motivo").contains(QStringLiteral("già"))) << Testo(*rifiuto, "motivo").toStdString();
    }
    altra.Manda(Entra(codice(), QStringLiteral("Anna \U0001F468\u200D\U0001F469\u200D\U0001F467")));
    EXPECT_TRUE(altra.AspettaTipo(QStringLiteral("benvenuto")));
    EXPECT_TRUE(respinti_.isEmpty());
}

// Before joining only entra and rientra count: anything else is refused, not closed.
TEST_F(ServerSfida, BeforeJoiningOnlyJoiningIsTaken)
{
    TClienteSfida pagina(porta_);
    for (const auto& messaggio : {Passo(0, "+", 1), Solo("annulla"), Solo("azzera"), Solo("consegna")})
        pagina.Manda(messaggio);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(pagina.AspettaTipo(QStringLiteral("rifiuto"))) << i;
    EXPECT_TRUE(pagina.Aperto());
    // A control or format character would move or hide the name on every screen.
    for (const QString& nome : {QStringLiteral("An\u202Ena"), QStringLiteral("Anna\u200B"),
                                QStringLiteral("Anna\uFEFF"), QStringLiteral("An\u00ADna")}) {
        TClienteSfida altra(porta_);
        altra.Manda(Entra(codice(), nome));
        const auto rifiuto = altra.AspettaTipo(QStringLiteral("rifiuto"));
        ASSERT_TRUE(rifiuto) << nome.toStdString();
        EXPECT_EQ(Testo(*rifiuto, "motivo"),
                  QStringLiteral("Il nome contiene un carattere di controllo, che non è ammesso."))
            << nome.toStdString();
    }
    EXPECT_TRUE(server_->sfida().giocatori().empty());
}

// A step the rules allow comes back as the new tiles; a refused one as its reason,
// changing nothing; undo and start over.
TEST_F(ServerSfida, StepsRefusalsUndoAndReset)
{
    auto anna = Giocatore(QStringLiteral("Anna"));
    ASSERT_TRUE(server_->IniziaTurno());
    const auto turno = anna->AspettaStato(QStringLiteral("turno"));
    ASSERT_TRUE(turno);
    EXPECT_TRUE(turno->value(QLatin1String("gioca")).toBool());
    EXPECT_EQ(turno->value(QLatin1String("rimasti")).toInt(), 30000);
    EXPECT_EQ(turno->value(QLatin1String("obiettivo")).toInt(), server_->sfida().gioco().obiettivo);
    const auto tessere = turno->value(QLatin1String("tessere")).toArray();
    ASSERT_EQ(tessere.size(), 6);
    const auto numeri = server_->sfida().gioco().numeri;
    EXPECT_EQ(tessere[0].toObject().value(QLatin1String("valore")).toInt(), numeri[0]);

    anna->Manda(Passo(0, "+", 1));
    const auto dopo = anna->AspettaStato(QStringLiteral("turno"));
    ASSERT_TRUE(dopo);
    EXPECT_EQ(dopo->value(QLatin1String("passi")).toInt(), 1);
    EXPECT_EQ(dopo->value(QLatin1String("corrente")).toInt(), 0);
    EXPECT_TRUE(dopo->value(QLatin1String("tessere")).toArray()[1].isNull());
    EXPECT_EQ(dopo->value(QLatin1String("tessere")).toArray()[0].toObject().value(QLatin1String("valore")).toInt(),
              numeri[0] + numeri[1]);
    EXPECT_EQ(Testo(*dopo, "testo"), QStringLiteral("%1 + %2").arg(numeri[0]).arg(numeri[1]));

    // Place 1 gave its tile to the step.
    anna->Manda(Passo(1, "x", 2));
    const auto rifiuto = anna->AspettaTipo(QStringLiteral("rifiuto"));
    ASSERT_TRUE(rifiuto);
    EXPECT_FALSE(Testo(*rifiuto, "motivo").isEmpty());

    anna->Manda(Solo("annulla"));
    const auto annullato = anna->AspettaStato(QStringLiteral("turno"));
    ASSERT_TRUE(annullato);
    EXPECT_EQ(annullato->value(QLatin1String("passi")).toInt(), 0);
    EXPECT_TRUE(annullato->value(QLatin1String("corrente")).isNull());

    UnPasso(*anna);
    anna->Manda(Solo("azzera"));
    const auto azzerato = anna->AspettaStato(QStringLiteral("turno"));
    ASSERT_TRUE(azzerato);
    EXPECT_EQ(azzerato->value(QLatin1String("passi")).toInt(), 0);
    EXPECT_TRUE(respinti_.isEmpty());
}

// When the last player in the round hands in, the round ends and every page gets the
// scoreboard, its own verdict, the best answer and the standing.
TEST_F(ServerSfida, EveryoneHandingInEndsTheRound)
{
    auto anna = Giocatore(QStringLiteral("Anna"));
    auto bruno = Giocatore(QStringLiteral("Bruno"));
    ASSERT_TRUE(server_->IniziaTurno());
    UnPasso(*anna);
    UnPasso(*bruno);

    adesso_ = 2900;
    anna->Manda(Solo("consegna"));
    const auto consegnata = anna->AspettaStato(QStringLiteral("turno"));
    ASSERT_TRUE(consegnata);
    EXPECT_TRUE(consegnata->value(QLatin1String("consegnata")).toBool());
    anna->Manda(Solo("consegna"));
    EXPECT_TRUE(anna->AspettaTipo(QStringLiteral("rifiuto")));
    EXPECT_EQ(turniFiniti_, 0);

    adesso_ = 4000;
    bruno->Manda(Solo("consegna"));
    for (auto* cliente : {anna.get(), bruno.get()}) {
        const auto risultati = cliente->AspettaStato(QStringLiteral("risultati"));
        ASSERT_TRUE(risultati);
        const auto tabellone = risultati->value(QLatin1String("tabellone")).toArray();
        ASSERT_EQ(tabellone.size(), 2);
        const auto riga = tabellone[0].toObject();
        EXPECT_FALSE(Testo(riga, "risposta").isEmpty());
        EXPECT_TRUE(riga.value(QLatin1String("valore")).isDouble());
        EXPECT_EQ(risultati->value(QLatin1String("verdetto")).toArray().size(), 2);
        EXPECT_EQ(risultati->value(QLatin1String("classifica")).toArray().size(), 2);
        EXPECT_EQ(risultati->value(QLatin1String("numeri")).toArray().size(), 6);
        const auto migliore = risultati->value(QLatin1String("migliore")).toObject();
        EXPECT_FALSE(Testo(migliore, "testo").isEmpty());
        EXPECT_FALSE(Testo(migliore, "testo").contains(QLatin1Char('>')));
        EXPECT_FALSE(migliore.value(QLatin1String("passi")).toArray().isEmpty());
    }
    EXPECT_EQ(turniFiniti_, 1);
    const auto& risposte = server_->sfida().turni().back().risposte;
    ASSERT_EQ(risposte.size(), 2u);
    for (const auto& risposta : risposte)
        EXPECT_EQ(risposta.risultato.millisecondi, risposta.nome == "Anna" ? 2900 : 4000);
}

// The host's clock ends the round: a tile left standing counts, the scoreboard goes to
// everyone, and a hand-in after the time is refused with that reason, whether it comes
// before the host looked at its clock or after the round is over.
TEST_F(ServerSfida, RefusesAnAnswerAfterTheTime)
{
    auto anna = Giocatore(QStringLiteral("Anna"));
    auto bruno = Giocatore(QStringLiteral("Bruno"));
    ASSERT_TRUE(server_->IniziaTurno());
    UnPasso(*anna);
    UnPasso(*bruno);
    anna->Manda(Solo("consegna"));
    ASSERT_TRUE(anna->AspettaStato(QStringLiteral("turno")));

    adesso_ = 30001;
    bruno->Manda(Solo("consegna"));
    for (int volta = 0; volta < 2; ++volta) {
        const auto rifiuto = bruno->AspettaTipo(QStringLiteral("rifiuto"));
        ASSERT_TRUE(rifiuto) << volta;
        EXPECT_EQ(Testo(*rifiuto, "motivo"), QStringLiteral("Tempo scaduto: risposta non accettata.")) << volta;
        if (volta == 0) {
            const auto risultati = bruno->AspettaStato(QStringLiteral("risultati"));
            ASSERT_TRUE(risultati);
            const auto verdetto = risultati->value(QLatin1String("verdetto")).toArray();
            ASSERT_FALSE(verdetto.isEmpty());
            EXPECT_TRUE(verdetto[0].toString().startsWith(QStringLiteral("Tempo scaduto")))
                << verdetto[0].toString().toStdString();
            bruno->Manda(Solo("consegna"));
        }
    }
    EXPECT_EQ(turniFiniti_, 1);
    ASSERT_TRUE(anna->AspettaStato(QStringLiteral("risultati")));
    const auto& risposte = server_->sfida().turni().back().risposte;
    ASSERT_EQ(risposte.size(), 2u);
    for (const auto& risposta : risposte) {
        EXPECT_TRUE(risposta.risultato.valore) << risposta.nome;
        EXPECT_EQ(risposta.risultato.fine == TFine::consegnata, risposta.nome == "Anna");
    }
}

// With nothing sent, the clock alone ends the round on time for every page.
TEST_F(ServerSfida, TheClockAloneEndsTheRound)
{
    auto anna = Giocatore(QStringLiteral("Anna"));
    ASSERT_TRUE(server_->IniziaTurno());
    ASSERT_TRUE(anna->AspettaStato(QStringLiteral("turno")));
    adesso_ = 29999;
    EXPECT_FALSE(anna->AspettaStato(QStringLiteral("risultati"), 500));
    adesso_ = 30000;
    const auto risultati = anna->AspettaStato(QStringLiteral("risultati"));
    ASSERT_TRUE(risultati);
    EXPECT_EQ(risultati->value(QLatin1String("verdetto")).toArray()[0].toString(), QStringLiteral("Tempo scaduto."));
    EXPECT_EQ(turniFiniti_, 1);
}

// A round the host ends says so in the verdict, not that a clock ran out; the next
// round, ended by its clock, says the time ran out.
TEST_F(ServerSfida, TheHostEndsTheRound)
{
    auto anna = Giocatore(QStringLiteral("Anna"));
    ASSERT_TRUE(server_->IniziaTurno());
    UnPasso(*anna);
    ASSERT_TRUE(server_->ChiudiTurno());
    const auto risultati = anna->AspettaStato(QStringLiteral("risultati"));
    ASSERT_TRUE(risultati);
    EXPECT_EQ(risultati->value(QLatin1String("verdetto")).toArray()[0].toString(),
              QStringLiteral("Turno chiuso dall'ospite: vale la risposta scritta."));

    ASSERT_TRUE(server_->IniziaTurno());
    ASSERT_TRUE(anna->AspettaStato(QStringLiteral("turno")));
    adesso_ = 30000;
    const auto scaduto = anna->AspettaStato(QStringLiteral("risultati"));
    ASSERT_TRUE(scaduto);
    EXPECT_EQ(scaduto->value(QLatin1String("verdetto")).toArray()[0].toString(), QStringLiteral("Tempo scaduto."));
}

// A player who joins during a round watches it and plays from the next.
TEST_F(ServerSfida, LateJoinerPlaysFromTheNextRound)
{
    auto anna = Giocatore(QStringLiteral("Anna"));
    ASSERT_TRUE(server_->IniziaTurno());
    auto carla = Giocatore(QStringLiteral("Carla"));
    const auto turno = carla->AspettaStato(QStringLiteral("turno"));
    ASSERT_TRUE(turno);
    EXPECT_FALSE(turno->value(QLatin1String("gioca")).toBool());
    EXPECT_EQ(turno->value(QLatin1String("tessere")).toArray().size(), 6);
    carla->Manda(Passo(0, "+", 1));
    EXPECT_TRUE(carla->AspettaTipo(QStringLiteral("rifiuto")));
    UnPasso(*anna);
    anna->Manda(Solo("consegna"));
    const auto risultati = carla->AspettaStato(QStringLiteral("risultati"));
    ASSERT_TRUE(risultati);
    EXPECT_TRUE(risultati->value(QLatin1String("verdetto")).toArray().isEmpty());
}

// A page that reloads comes back with its token as the same player, keeping its
// points; a second page with the token takes the player from the first.
TEST_F(ServerSfida, ComingBackWithTheTokenKeepsThePoints)
{
    QString gettone;
    auto anna = Giocatore(QStringLiteral("Anna"), &gettone);
    ASSERT_TRUE(server_->IniziaTurno());
    UnPasso(*anna);
    anna->Manda(Solo("consegna"));
    ASSERT_TRUE(anna->AspettaStato(QStringLiteral("risultati")));
    const auto punti = server_->sfida().giocatori().front().punti;

    anna->socket().close();
    ASSERT_TRUE(anna->AspettaChiusura());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server_->Collegato(QStringLiteral("Anna")); }, TClienteSfida::attesa));

    TClienteSfida ricaricata(porta_);
    ricaricata.Manda(Rientra(gettone));
    const auto benvenuto = ricaricata.AspettaTipo(QStringLiteral("benvenuto"));
    ASSERT_TRUE(benvenuto);
    EXPECT_EQ(Testo(*benvenuto, "nome"), QStringLiteral("Anna"));
    const auto stato = ricaricata.AspettaStato(QStringLiteral("risultati"));
    ASSERT_TRUE(stato);
    const auto classifica = stato->value(QLatin1String("classifica")).toArray();
    ASSERT_EQ(classifica.size(), 1);
    EXPECT_EQ(classifica[0].toObject().value(QLatin1String("punti")).toInt(), punti);
    EXPECT_TRUE(server_->Collegato(QStringLiteral("Anna")));

    TClienteSfida terza(porta_);
    terza.Manda(Rientra(gettone));
    ASSERT_TRUE(terza.AspettaTipo(QStringLiteral("benvenuto")));
    EXPECT_TRUE(ricaricata.AspettaTipo(QStringLiteral("chiuso")));
    EXPECT_TRUE(ricaricata.AspettaChiusura());
    ASSERT_TRUE(server_->IniziaTurno());
    EXPECT_TRUE(terza.AspettaStato(QStringLiteral("turno")));
}

// Anything but a message of a known shape closes that connection with its reason and
// is told to the host; the other players' match goes on.
TEST_F(ServerSfida, MalformedMessagesCloseTheConnection)
{
    auto anna = Giocatore(QStringLiteral("Anna"));
    const QString lungo = QStringLiteral(R"({"tipo":"entra","codice":"%1","nome":"Ugo"})")
                              .arg(QString(messaggioMassimo, QLatin1Char('A')));
    const QStringList cattivi{
        QStringLiteral("non è JSON"),
        QStringLiteral("[1,2]"),
        QStringLiteral(R"({"tipo":"vola"})"),
        QStringLiteral(R"({"tipo":"annulla","ancora":1})"),
        QStringLiteral(R"({"tipo":"passo","prima":0,"operatore":"/","seconda":1})"),
        lungo,
    };
    for (const auto& testo : cattivi) {
        TClienteSfida pagina(porta_);
        pagina.MandaTesto(testo);
        const auto chiuso = pagina.AspettaTipo(QStringLiteral("chiuso"));
        ASSERT_TRUE(chiuso) << testo.left(40).toStdString();
        EXPECT_FALSE(Testo(*chiuso, "motivo").isEmpty());
        ASSERT_TRUE(pagina.AspettaChiusura());
        EXPECT_EQ(pagina.socket().closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
        EXPECT_FALSE(pagina.socket().closeReason().isEmpty());
    }
    EXPECT_EQ(respinti_.size(), cattivi.size());
    EXPECT_EQ(respinti_.back(), QStringLiteral("Messaggio troppo lungo."));

    // A binary frame, and a message far too big to be held at all.
    {
        TClienteSfida pagina(porta_);
        pagina.socket().sendBinaryMessage(QByteArray("{}"));
        EXPECT_TRUE(pagina.AspettaTipo(QStringLiteral("chiuso")));
        EXPECT_TRUE(pagina.AspettaChiusura());
    }
    {
        TClienteSfida pagina(porta_);
        pagina.MandaTesto(QString(200 * messaggioMassimo, QLatin1Char(' ')));
        EXPECT_TRUE(pagina.AspettaChiusura());
    }
    EXPECT_EQ(respinti_.size(), cattivi.size() + 2);

    ASSERT_TRUE(server_->IniziaTurno());
    UnPasso(*anna);
}

// A player's page that misbehaves is closed like any other, and the player keeps its
// place: its token brings it back.
TEST_F(ServerSfida, PlayerClosedForMisbehavingMayComeBack)
{
    QString gettone;
    auto anna = Giocatore(QStringLiteral("Anna"), &gettone);
    anna->MandaTesto(QStringLiteral("{"));
    EXPECT_TRUE(anna->AspettaTipo(QStringLiteral("chiuso")));
    EXPECT_TRUE(anna->AspettaChiusura());
    EXPECT_FALSE(server_->Collegato(QStringLiteral("Anna")));

    TClienteSfida ricaricata(porta_);
    ricaricata.Manda(Rientra(gettone));
    EXPECT_TRUE(ricaricata.AspettaTipo(QStringLiteral("benvenuto")));
    EXPECT_TRUE(server_->Collegato(QStringLiteral("Anna")));
    EXPECT_EQ(respinti_.size(), 1);
}

// At most 20 messages within one second from one connection: the 21st closes it.
TEST_F(ServerSfida, TooManyMessagesASecondClose)
{
    TClienteSfida pagina(porta_);
    for (int i = 0; i < 20; ++i)
        pagina.Manda(Solo("annulla"));
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(pagina.AspettaTipo(QStringLiteral("rifiuto"))) << i;
    EXPECT_TRUE(pagina.Aperto());
    pagina.Manda(Solo("annulla"));
    const auto chiuso = pagina.AspettaTipo(QStringLiteral("chiuso"));
    ASSERT_TRUE(chiuso);
    EXPECT_TRUE(Testo(*chiuso, "motivo").startsWith(QStringLiteral("Troppi messaggi")));
    EXPECT_TRUE(pagina.AspettaChiusura());
    EXPECT_EQ(respinti_.size(), 1);
}

// The limit counts the last twenty arrivals: a message exactly one second after the
// oldest of them is within it, one a millisecond sooner is not.
TEST(ConnessioneSfida, AcceptsAMessageOneSecondAfterTheOldestOfTheLastTwenty)
{
    QWebSocket socket;
    TConnessioneSfida connessione(socket);
    for (qint64 adesso = 0; adesso < 1000; adesso += 50)
        ASSERT_TRUE(connessione.Arrivo(adesso).isEmpty()) << adesso;
    EXPECT_FALSE(connessione.Arrivo(999).isEmpty());
    EXPECT_TRUE(connessione.Arrivo(1000).isEmpty());
    EXPECT_FALSE(connessione.Arrivo(1049).isEmpty());
    EXPECT_TRUE(connessione.Arrivo(1050).isEmpty());
}

// The host removes a player: its page is closed with the reason, the others see it
// gone, and neither its token nor its name come back.
TEST_F(ServerSfida, RemovedPlayerCannotComeBack)
{
    QString gettone;
    auto anna = Giocatore(QStringLiteral("Anna"), &gettone);
    auto bruno = Giocatore(QStringLiteral("Bruno"));
    ASSERT_TRUE(server_->Rimuovi(QStringLiteral("Anna")));
    const auto chiuso = anna->AspettaTipo(QStringLiteral("chiuso"));
    ASSERT_TRUE(chiuso);
    EXPECT_FALSE(Testo(*chiuso, "motivo").isEmpty());
    EXPECT_TRUE(anna->AspettaChiusura());
    const auto stato = bruno->Aspetta([](const QJsonObject& m) {
        return Testo(m, "tipo") == QLatin1String("stato") && m.value(QLatin1String("giocatori")).toArray().size() == 1;
    });
    ASSERT_TRUE(stato);
    EXPECT_EQ(Nomi(stato->value(QLatin1String("giocatori")).toArray()), QStringList{QStringLiteral("Bruno")});

    TClienteSfida ritorno(porta_);
    ritorno.Manda(Rientra(gettone));
    EXPECT_TRUE(ritorno.AspettaTipo(QStringLiteral("rifiuto")));
    ritorno.Manda(Entra(codice(), QStringLiteral("Anna")));
    EXPECT_TRUE(ritorno.AspettaTipo(QStringLiteral("rifiuto")));
    EXPECT_EQ(server_->sfida().giocatori().size(), 1u);
    EXPECT_FALSE(server_->Collegato(QStringLiteral("Anna")));
}

// Every message the host sends is a kind of the protocol's table, with fields of that
// kind only, and the objects inside it with their own fields only: a whole round, a
// refusal and a removal.
TEST_F(ServerSfida, SendsOnlyTheKindsAndFieldsOfTheTable)
{
    std::vector<QJsonObject> ricevuti;
    TClienteSfida anna(porta_);
    const auto Raccogli = [&](const std::function<bool(const QJsonObject&)>& fine) {
        return anna.Aspetta([&](const QJsonObject& messaggio) {
            ricevuti.push_back(messaggio);
            return fine(messaggio);
        }).has_value();
    };
    const auto Stato = [](const char* fase) {
        return [fase](const QJsonObject& m) { return Testo(m, "tipo") == "stato" && Testo(m, "fase") == fase; };
    };
    anna.Manda(Entra(codice(), QStringLiteral("Anna")));
    ASSERT_TRUE(Raccogli(Stato("attesa")));
    ASSERT_TRUE(server_->IniziaTurno());
    ASSERT_TRUE(Raccogli(Stato("turno")));
    anna.Manda(Passo(0, "+", 1));
    anna.Manda(Passo(1, "x", 2));
    ASSERT_TRUE(Raccogli([](const QJsonObject& m) { return Testo(m, "tipo") == "rifiuto"; }));
    anna.Manda(Solo("consegna"));
    ASSERT_TRUE(Raccogli(Stato("risultati")));
    ASSERT_TRUE(server_->Rimuovi(QStringLiteral("Anna")));
    ASSERT_TRUE(Raccogli([](const QJsonObject& m) { return Testo(m, "tipo") == "chiuso"; }));

    const auto Chiavi = [](std::initializer_list<TCampo> campi) {
        QSet<QString> chiavi;
        for (const TCampo campo : campi)
            chiavi.insert(Chiave(campo));
        return chiavi;
    };
    const auto Controlla = [](const QJsonObject& oggetto, const QSet<QString>& ammesse, const QString& dove) {
        for (const QString& chiave : oggetto.keys())
            EXPECT_TRUE(ammesse.contains(chiave)) << chiave.toStdString() << " in " << dove.toStdString();
    };
    QSet<QString> tipi;
    for (const QJsonObject& messaggio : ricevuti) {
        const QString tipo = Testo(messaggio, "tipo");
        const auto forme = FormeNotizie();
        const auto forma = std::find_if(forme.begin(), forme.end(), [&](const auto& f) { return NomeTipo(f.tipo) == tipo; });
        ASSERT_NE(forma, forme.end()) << tipo.toStdString();
        tipi.insert(tipo);
        Controlla(messaggio, Chiavi(forma->campi) + QSet<QString>{Chiave(TCampo::tipo)}, tipo);
        for (const auto& parte : FormeParti()) {
            const QJsonValue valore = messaggio.value(Chiave(parte.campo));
            const QJsonArray elenco = valore.isArray() ? valore.toArray() : QJsonArray{valore};
            for (const auto& elemento : elenco)
                Controlla(elemento.toObject(), Chiavi(parte.campi), Chiave(parte.campo));
        }
    }
    EXPECT_EQ(tipi.size(), static_cast<qsizetype>(FormeNotizie().size()));
}

// Closing the match tells every page why before the connection goes.
TEST_F(ServerSfida, ClosingTellsEveryPage)
{
    auto anna = Giocatore(QStringLiteral("Anna"));
    TClienteSfida ospite(porta_);
    server_.reset();
    for (auto* cliente : {anna.get(), &ospite}) {
        const auto chiuso = cliente->AspettaTipo(QStringLiteral("chiuso"));
        ASSERT_TRUE(chiuso);
        EXPECT_EQ(Testo(*chiuso, "motivo"), QStringLiteral("La sfida è stata chiusa."));
        EXPECT_TRUE(cliente->AspettaChiusura());
    }
}

// Only the page and its files are served, from the program itself; every other
// path is 404, and a WebSocket anywhere but /gioco is closed.
TEST_F(ServerSfida, ServesOnlyThePageAndItsFiles)
{
    struct TCaso {
        const char* percorso;
        int stato;
        const char* tipo;
    };
    for (const auto& caso : {TCaso{"/", 200, "text/html"}, TCaso{"/sfida.css", 200, "text/css"},
                             TCaso{"/sfida.js", 200, "text/javascript"}, TCaso{"/index.html", 404, ""},
                             TCaso{"/pagina/index.html", 404, ""}, TCaso{"/favicon.ico", 404, ""},
                             TCaso{"/gioco", 404, ""}, TCaso{"/sfida.js/", 404, ""},
                             TCaso{"/%2e%2e/%2e%2e/etc/passwd", 404, ""}, TCaso{"/etc/passwd", 404, ""}}) {
        const auto scaricato = Scarica(porta_, QString::fromLatin1(caso.percorso));
        EXPECT_EQ(scaricato.stato, caso.stato) << caso.percorso;
        EXPECT_TRUE(scaricato.tipo.startsWith(QLatin1String(caso.tipo)))
            << caso.percorso << " " << scaricato.tipo.toStdString();
        // The page's own files run nothing from anywhere else.
        if (caso.stato == 200) {
            EXPECT_TRUE(scaricato.politica.startsWith("default-src 'self'")) << caso.percorso;
        }
    }

    TClienteSfida altrove(porta_, QStringLiteral("/altro"));
    EXPECT_FALSE(altrove.Aperto());
    EXPECT_TRUE(altrove.AspettaChiusura());
}

// The page runs as ES modules: its main module and every module one imports, followed
// from the page as a browser does, are served as JavaScript (a browser runs a module of
// no other type) under the page's policy; and every module compiled in is reached, so
// a part left out of the resources, or an import the pattern missed, shows here.
TEST_F(ServerSfida, ServesEveryModuleThePageImportsAsJavaScript)
{
    const auto pagina = Scarica(porta_, QStringLiteral("/"));
    ASSERT_EQ(pagina.stato, 200);
    const QRegularExpression principale(QStringLiteral(R"re(<script type="module" src="([\w-]+\.js)"></script>)re"));
    const QRegularExpression importato(QStringLiteral(R"re(^import .* from "\./([\w-]+\.js)";$)re"),
                                       QRegularExpression::MultilineOption);
    QStringList daScaricare{principale.match(QString::fromUtf8(pagina.contenuto)).captured(1)};
    ASSERT_FALSE(daScaricare.front().isEmpty()) << "no module script in the page";
    QStringList scaricati;
    while (!daScaricare.isEmpty()) {
        const QString modulo = daScaricare.takeFirst();
        if (scaricati.contains(modulo))
            continue;
        scaricati.append(modulo);
        const auto scaricato = Scarica(porta_, QLatin1Char('/') + modulo);
        ASSERT_EQ(scaricato.stato, 200) << modulo.toStdString();
        EXPECT_TRUE(scaricato.tipo.startsWith(QLatin1String("text/javascript")))
            << modulo.toStdString() << " " << scaricato.tipo.toStdString();
        EXPECT_TRUE(scaricato.politica.startsWith("default-src 'self'")) << modulo.toStdString();
        for (const auto& trovato : importato.globalMatch(QString::fromUtf8(scaricato.contenuto)))
            daScaricare.append(trovato.captured(1));
    }
    QStringList compilati = QDir(QStringLiteral(":/pagina")).entryList({QStringLiteral("*.js")}, QDir::Files);
    scaricati.sort();
    compilati.sort();
    EXPECT_EQ(scaricati, compilati);
}

// A port taken by another program: the next one is used.
TEST(AscoltoSfida, TakenPortMovesToTheNextOne)
{
    QTcpServer occupante;
    ASSERT_TRUE(occupante.listen(QHostAddress::LocalHost, 0));
    const quint16 occupata = occupante.serverPort();
    TServerSfida server({}, CasualeDaSeme(1), [] { return std::int64_t{0}; });
    const quint16 presa = server.Ascolta(QHostAddress::LocalHost, occupata);
    EXPECT_GT(presa, occupata);
    EXPECT_LE(presa, occupata + TServerSfida::porteSuccessive);
    EXPECT_EQ(server.porta(), presa);
}

// Each message's shape, read without a socket: every field of its type and range.
TEST(LetturaMessaggio, AcceptsTheKnownShapes)
{
    const auto entra = LeggiMessaggio(QStringLiteral(R"({"tipo":"entra","codice":"ABC234","nome":"Anna"})"));
    ASSERT_TRUE(entra.messaggio);
    EXPECT_EQ(entra.messaggio->richiesta, TRichiesta::entra);
    EXPECT_EQ(entra.messaggio->codice, QStringLiteral("ABC234"));
    EXPECT_EQ(entra.messaggio->nome, QStringLiteral("Anna"));

    const auto passo = LeggiMessaggio(QStringLiteral(R"({"seconda":5,"operatore":":","prima":0,"tipo":"passo"})"));
    ASSERT_TRUE(passo.messaggio);
    EXPECT_EQ(passo.messaggio->prima, 0u);
    EXPECT_EQ(passo.messaggio->seconda, 5u);
    EXPECT_EQ(passo.messaggio->operatore, diviso);

    for (const char* tipo : {"annulla", "azzera", "consegna"})
        EXPECT_TRUE(LeggiMessaggio(QStringLiteral(R"({"tipo":"%1"})").arg(QLatin1String(tipo))).messaggio) << tipo;
    EXPECT_TRUE(LeggiMessaggio(QStringLiteral(R"({"tipo":"rientra","gettone":"0123456789abcdef0123456789abcdef"})"))
                    .messaggio);
}

TEST(LetturaMessaggio, RefusesEveryOtherShape)
{
    for (const char* testo : {
             "", "null", "\"entra\"", "{}", R"({"tipo":1})", R"({"tipo":"Entra","codice":"A","nome":"B"})",
             R"({"tipo":"entra","codice":"A"})", R"({"tipo":"entra","codice":"A","nome":7})",
             R"({"tipo":"entra","codice":"A","nome":"B","extra":true})", R"({"tipo":"rientra","gettone":null})",
             R"({"tipo":"passo","prima":0,"operatore":"+"})", R"({"tipo":"passo","prima":6,"operatore":"+","seconda":1})",
             R"({"tipo":"passo","prima":-1,"operatore":"+","seconda":1})",
             R"({"tipo":"passo","prima":1.5,"operatore":"+","seconda":1})",
             R"({"tipo":"passo","prima":"0","operatore":"+","seconda":1})",
             R"({"tipo":"passo","prima":0,"operatore":"*","seconda":1})",
             R"({"tipo":"passo","prima":0,"operatore":"++","seconda":1})", R"({"tipo":"consegna"} x)",
             // The same key twice, each of its type, nothing else wrong.
             R"({"tipo":"consegna","tipo":"consegna"})", R"({"tipo":"entra","codice":"A","nome":"B","nome":"B"})",
             R"({"tipo":"passo","prima":0,"operatore":"+","seconda":1,"prima":0})"}) {
        const auto lettura = LeggiMessaggio(QString::fromUtf8(testo));
        EXPECT_FALSE(lettura.messaggio) << testo;
        EXPECT_FALSE(lettura.motivo.isEmpty()) << testo;
    }
    // The limit counts bytes: 2,049 two-byte letters are too many.
    const QString nome(2049, QChar(0x00E8));
    EXPECT_FALSE(LeggiMessaggio(QStringLiteral(R"({"tipo":"entra","codice":"A","nome":"%1"})").arg(nome)).messaggio);
}

} // namespace
