#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QSettings>
#include <QString>

#include <gtest/gtest.h>

#include "AllenamentoDiProva.h"
#include "Impostazioni.h"

namespace {

class Impostazioni : public Cartella {
protected:
    // The settings in a folder of their own, which no earlier reading has cached.
    void Nuove(const QString& nome)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella.filePath(nome));
    }
    // The settings file as a user or an earlier version left it.
    void Scrivi(const QByteArray& testo)
    {
        const QString file = QSettings().fileName();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile impostazioni(file);
        ASSERT_TRUE(impostazioni.open(QIODevice::WriteOnly));
        impostazioni.write(testo);
    }
    QByteArray Letto() const
    {
        QFile impostazioni(QSettings().fileName());
        return impostazioni.open(QIODevice::ReadOnly) ? impostazioni.readAll() : QByteArray();
    }
};

// With nothing stored every choice has its default: the game's rules, 30 seconds, the
// game's own draw, reachable targets only, everything else off.
TEST_F(Impostazioni, NothingStoredReadsAsTheDefaults)
{
    ASSERT_TRUE(cartella.isValid());
    const TImpostazioni impostazioni;
    EXPECT_EQ(impostazioni.regole(), TRegole::sinistra);
    EXPECT_EQ(impostazioni.secondi(), 30);
    EXPECT_EQ(impostazioni.grandi(), std::nullopt);
    EXPECT_FALSE(impostazioni.passi());
    EXPECT_FALSE(impostazioni.ticchettio());
    EXPECT_FALSE(impostazioni.consegnaSubito());
    EXPECT_TRUE(impostazioni.soloRaggiungibili());
}

// Reachable targets only is on by default, but a player who turned it off keeps it off:
// a stored choice wins over the new default.
TEST_F(Impostazioni, ReachableTargetsOnlyKeepsAStoredChoiceOverItsDefault)
{
    ASSERT_TRUE(cartella.isValid());
    Scrivi("[allenamento]\nsoloRaggiungibili=false\n");
    EXPECT_FALSE(TImpostazioni().soloRaggiungibili());
    TImpostazioni impostazioni;
    impostazioni.ScegliSoloRaggiungibili(true);
    EXPECT_EQ(Letto(), QByteArray("[allenamento]\nsoloRaggiungibili=true\n"));
    impostazioni.ScegliSoloRaggiungibili(false);
    EXPECT_FALSE(TImpostazioni().soloRaggiungibili());
}

// A stored value the choice takes reads as stored; any other (edited by hand, a clock no
// longer offered) as the default, and leaves the other choices alone.
TEST_F(Impostazioni, StoredValuesOutsideTheirRangeReadAsTheDefault)
{
    ASSERT_TRUE(cartella.isValid());
    const struct {
        const char* righe;
        TRegole regole;
        std::int32_t secondi;
        std::optional<std::int32_t> grandi;
    } casi[] = {
        {"regole=libere\nsecondi=90\ngrandi=4", TRegole::libere, 90, 4},
        {"regole=destra\nsecondi=0\ngrandi=0", TRegole::sinistra, 0, 0},
        {"regole=\nsecondi=31\ngrandi=5", TRegole::sinistra, 30, std::nullopt},
        {"regole=LIBERE\nsecondi=-30\ngrandi=-1", TRegole::sinistra, 30, std::nullopt},
        {"regole=libere\nsecondi=99999999999999999999\ngrandi=caso", TRegole::libere, 30, std::nullopt},
        {"secondi= 45\ngrandi=tre", TRegole::sinistra, 45, std::nullopt},
    };
    int caso = 0;
    for (const auto& [righe, regole, secondi, grandi] : casi) {
        SCOPED_TRACE(righe);
        Nuove(QStringLiteral("caso%1").arg(++caso));
        Scrivi(QByteArray("[allenamento]\n") + righe + "\npassi=true\n");
        const TImpostazioni impostazioni;
        EXPECT_EQ(impostazioni.regole(), regole);
        EXPECT_EQ(impostazioni.secondi(), secondi);
        EXPECT_EQ(impostazioni.grandi(), grandi);
        EXPECT_TRUE(impostazioni.passi());
    }
}

// Each choice is kept under the key and in the form earlier versions kept it, and a
// second reader (the next window) reads it back.
TEST_F(Impostazioni, ChoicesAreKeptAsEarlierVersionsKeptThem)
{
    ASSERT_TRUE(cartella.isValid());
    TImpostazioni impostazioni;
    impostazioni.ScegliRegole(TRegole::libere);
    impostazioni.ScegliSecondi(45);
    impostazioni.ScegliGrandi(2);
    impostazioni.ScegliPassi(true);
    impostazioni.ScegliTicchettio(true);
    impostazioni.ScegliConsegnaSubito(true);
    EXPECT_TRUE(impostazioni.avviso().isEmpty()) << impostazioni.avviso().toStdString();
    EXPECT_EQ(Letto(), QByteArray("[allenamento]\nconsegnaSubito=true\ngrandi=2\npassi=true\nregole=libere\n"
                                  "secondi=45\nticchettio=true\n"));
    const TImpostazioni seconde;
    EXPECT_EQ(seconde.regole(), TRegole::libere);
    EXPECT_EQ(seconde.secondi(), 45);
    EXPECT_EQ(seconde.grandi(), 2);
    EXPECT_TRUE(seconde.passi() && seconde.ticchettio() && seconde.consegnaSubito());

    impostazioni.ScegliGrandi(std::nullopt);
    EXPECT_TRUE(Letto().contains("\ngrandi=caso\n")) << Letto().toStdString();
    EXPECT_EQ(seconde.grandi(), std::nullopt);
}

// A write that cannot reach the file (a folder where it goes: permissions would not stop
// root) is said once, naming the file, whichever choice it was.
TEST_F(Impostazioni, AFailedWriteIsSaidOnceNamingTheFile)
{
    ASSERT_TRUE(cartella.isValid());
    ASSERT_TRUE(QDir().mkpath(QSettings().fileName()));
    TImpostazioni impostazioni;
    int dette = 0;
    QObject::connect(&impostazioni, &TImpostazioni::nonSalvate, [&dette] { ++dette; });
    impostazioni.ScegliConsegnaSubito(true);
    EXPECT_EQ(dette, 1);
    EXPECT_EQ(impostazioni.avviso(), QStringLiteral("Le scelte non si possono salvare in «%1»: "
                                                    "valgono solo fino alla chiusura.")
                                         .arg(QDir::toNativeSeparators(QSettings().fileName())));
    impostazioni.ScegliSecondi(45);
    impostazioni.ScegliRegole(TRegole::libere);
    EXPECT_EQ(dette, 1);
}

} // namespace
