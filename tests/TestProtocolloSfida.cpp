#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "NomeGiocatore.h"
#include "ProtocolloSfida.h"
#include "Sfida.h"
#include "StatoSfida.h"

namespace {

QString Sorgente(const QString& percorso)
{
    QFile file(QDir(QStringLiteral(NUMERELLO_SORGENTI)).filePath(percorso));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << percorso.toStdString();
    return QString::fromUtf8(file.readAll());
}

QSet<QString> TipiDellaTabella()
{
    QSet<QString> tipi;
    for (const auto& forma : FormeRichieste())
        tipi.insert(NomeTipo(forma.tipo));
    for (const auto& forma : FormeNotizie())
        tipi.insert(NomeTipo(forma.tipo));
    return tipi;
}

// The first group of every match of modello in testo.
QStringList Catture(const QString& testo, const QString& modello)
{
    QStringList catture;
    auto corrispondenze = QRegularExpression(modello).globalMatch(testo);
    while (corrispondenze.hasNext())
        catture << corrispondenze.next().captured(1);
    return catture;
}

// The block after apertura (at its opening brace), braces matched.
QString Blocco(const QString& testo, qsizetype apertura)
{
    int profondita = 0;
    for (qsizetype i = apertura; i < testo.size(); ++i) {
        if (testo[i] == QLatin1Char('{'))
            ++profondita;
        else if (testo[i] == QLatin1Char('}') && --profondita == 0)
            return testo.mid(apertura, i - apertura + 1);
    }
    return testo.mid(apertura);
}

// The message kinds a script names: sent as {tipo: "…"} or as JSON text, compared with
// a message's tipo, a case of a switch on it, or the argument of a function whose one
// parameter is the tipo.
QStringList TipiNominati(QString script)
{
    const QString nome = QStringLiteral(R"(["'`](\w+)["'`])");
    // typeof m.tipo === "string" asks for a type, not a kind.
    script.remove(QRegularExpression(QStringLiteral(R"(\btypeof\s+[\w.]+\s*[!=]==?\s*["'`]\w+["'`])")));
    QStringList tipi = Catture(script, QStringLiteral(R"(\btipo\s*:\s*)") + nome)
                       + Catture(script, QStringLiteral(R"x("tipo"\s*:\s*"(\w+)")x"))
                       + Catture(script, QStringLiteral(R"(\btipo\s*[!=]==?\s*)") + nome)
                       + Catture(script, nome + QStringLiteral(R"(\s*[!=]==?\s*[\w.]*\btipo\b)"));
    auto interruttori = QRegularExpression(QStringLiteral(R"(switch\s*\(\s*[\w.]*\btipo\s*\)\s*\{)")).globalMatch(script);
    while (interruttori.hasNext()) {
        const auto trovato = interruttori.next();
        tipi += Catture(Blocco(script, trovato.capturedEnd() - 1), QStringLiteral(R"(\bcase\s+)") + nome);
    }
    const QStringList funzioni = Catture(script, QStringLiteral(R"(\bfunction\s+(\w+)\s*\(\s*tipo\s*\))"))
                                 + Catture(script, QStringLiteral(R"(\b(\w+)\s*=\s*\(?\s*tipo\s*\)?\s*=>)"));
    for (const QString& funzione : funzioni)
        tipi += Catture(script, QStringLiteral(R"(\b)") + funzione + QStringLiteral(R"(\s*\(\s*)") + nome);
    return tipi;
}

// The protocol's document names every kind of message as it is sent, and every field
// of every kind and of every object inside one.
TEST(ProtocolloSfida, TheDocumentNamesEveryKindAndField)
{
    const QString documento = Sorgente(QStringLiteral("docs/protocollo-sfida.md"));
    ASSERT_FALSE(documento.isEmpty());
    QSet<TCampo> campi;
    for (const auto& forma : FormeRichieste()) {
        EXPECT_TRUE(documento.contains(QStringLiteral(R"({"tipo":"%1")").arg(NomeTipo(forma.tipo))))
            << NomeTipo(forma.tipo).toStdString();
        campi.unite(QSet<TCampo>(forma.campi.begin(), forma.campi.end()));
    }
    for (const auto& forma : FormeNotizie()) {
        EXPECT_TRUE(documento.contains(QStringLiteral(R"({"tipo":"%1")").arg(NomeTipo(forma.tipo))))
            << NomeTipo(forma.tipo).toStdString();
        campi.unite(QSet<TCampo>(forma.campi.begin(), forma.campi.end()));
    }
    for (const auto& parte : FormeParti())
        campi.unite(QSet<TCampo>(parte.campi.begin(), parte.campi.end()));
    for (const TCampo campo : campi) {
        const QString chiave = QLatin1Char('"') + Chiave(campo) + QLatin1Char('"');
        EXPECT_TRUE(documento.contains(chiave)) << chiave.toStdString();
    }
}

// The players' page, every script of it, sends and reads only kinds of the table.
TEST(ProtocolloSfida, ThePageUsesOnlyKindsOfTheTable)
{
    const QSet<QString> tabella = TipiDellaTabella();
    QSet<QString> usati;
    QDirIterator script(QDir(QStringLiteral(NUMERELLO_SORGENTI)).filePath(QStringLiteral("sfida/pagina")),
                        {QStringLiteral("*.js")}, QDir::Files, QDirIterator::Subdirectories);
    int letti = 0;
    while (script.hasNext()) {
        const QString percorso = script.next();
        QFile file(percorso);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << percorso.toStdString();
        ++letti;
        for (const QString& tipo : TipiNominati(QString::fromUtf8(file.readAll()))) {
            EXPECT_TRUE(tabella.contains(tipo)) << tipo.toStdString() << " in " << percorso.toStdString();
            usati.insert(tipo);
        }
    }
    ASSERT_GT(letti, 0);
    // The reading above finds the page's kinds at all: one it sends and one it is sent.
    EXPECT_TRUE(usati.contains(QStringLiteral("entra"))) << usati.values().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(usati.contains(QStringLiteral("stato"))) << usati.values().join(QLatin1Char(' ')).toStdString();
}

// The page's idioms for a kind are all read: a kind the table lacks, written in any of
// them, is found.
TEST(ProtocolloSfida, FindsAKindInEveryIdiomOfThePage)
{
    for (const char* script : {
             R"(ws.send(JSON.stringify({ tipo: "vola" }));)",
             R"(if (coda.some((t) => t.includes('"tipo":"vola"'))) {})",
             R"(if (typeof m.tipo === "string" && m.tipo === "vola") {})",
             R"(if ('vola' == messaggio.tipo) {})",
             R"(switch (m.tipo) { case "stato": if (x) { y(); } break; case "vola": break; })",
             R"(function Comando(tipo) { Invia({ tipo: tipo }); } Comando("vola");)",
             R"(const Manda = (tipo) => Invia({ tipo }); Manda('vola');)",
         }) {
        EXPECT_TRUE(TipiNominati(QString::fromUtf8(script)).contains(QStringLiteral("vola"))) << script;
    }
}

// A round's times reach the page written as the host writes them, in its region's
// format: the same figure on the phone as on the host's screen.
TEST(ProtocolloSfida, StateWritesTimesInTheHostsRegionalFormat)
{
    struct TCaso {
        TSeparatori separatori;
        const char* tempo;
    };
    for (const TCaso& caso : {TCaso{{",", "."}, "2,3 s"}, TCaso{{".", ","}, "2.3 s"}}) {
        SCOPED_TRACE(caso.tempo);
        std::int64_t adesso = 1'000'000;
        TImpostazioniSfida impostazioni;
        impostazioni.turni = 1;
        TSfida sfida(impostazioni, CasualeDaSeme(4), [&adesso] { return adesso; }, RegoleNomi(), caso.separatori);
        const std::string gettone = sfida.Entra(sfida.codice(), "Anna").gettone;
        ASSERT_TRUE(sfida.IniziaTurno());
        adesso += 2'300;
        ASSERT_EQ(sfida.Passo(gettone, 0, TOperatore::piu, 1), "");
        ASSERT_EQ(sfida.Consegna(gettone), "");
        ASSERT_EQ(sfida.fase(), TFaseSfida::finita);
        const QJsonObject stato = QJsonDocument::fromJson(TStatoSfida(sfida, caso.separatori).Per(gettone)).object();
        const auto tempo = [&stato](TCampo parte) {
            return stato.value(Chiave(parte)).toArray().at(0).toObject().value(Chiave(TCampo::tempo)).toString();
        };
        EXPECT_EQ(tempo(TCampo::tabellone), QString::fromLatin1(caso.tempo));
        // The standing counts the time of answers that scored: none here, in the same format.
        EXPECT_EQ(tempo(TCampo::classifica), QStringLiteral("0") + QString::fromStdString(caso.separatori.decimale) + QStringLiteral("0 s"));
    }
}

} // namespace
