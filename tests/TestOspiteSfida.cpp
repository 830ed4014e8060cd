#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>

#include "BloccoRegistro.h"
#include "Casuale.h"
#include "ClienteSfida.h"
#include "OspiteSfida.h"
#include "Registro.h"
#include "Sfida.h"

namespace {

// A host on loopback with a record in a folder of its own, a clock the test moves and
// Anna in the room.
class OspiteSfida : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cartella.isValid());
        ASSERT_NE(ospite.Ascolta(true, 0), 0) << ospite.erroreAscolto().toStdString();
        anna = std::make_unique<TClienteSfida>(ospite.porta());
        anna->Manda({{"tipo", "entra"}, {"codice", QString::fromStdString(ospite.sfida().codice())}, {"nome", "Anna"}});
        ASSERT_TRUE(anna->AspettaTipo(QStringLiteral("benvenuto")));
    }

    static TImpostazioniSfida Impostazioni()
    {
        TImpostazioniSfida impostazioni;
        impostazioni.turni = 3;
        return impostazioni;
    }

    QTemporaryDir cartella;
    TRegistro registro{cartella.path()};
    std::int64_t adesso = 0;
    TOspiteSfida ospite{&registro, Impostazioni(), CasualeDaSeme(7), [this] { return adesso; }};
    std::unique_ptr<TClienteSfida> anna;
};

// A round's end stores the match, named by its code and first start, in place of what
// was stored for it before.
TEST_F(OspiteSfida, StoresTheMatchAfterEveryRound)
{
    for (int turno = 1; turno <= 2; ++turno) {
        ASSERT_TRUE(ospite.IniziaTurno());
        ASSERT_TRUE(ospite.ChiudiTurno());
        const TElencoSfide registrate = registro.Sfide(5);
        ASSERT_EQ(registrate.sfide.size(), 1u) << turno;
        EXPECT_EQ(registrate.sfide.front().codice, QString::fromStdString(ospite.sfida().codice()));
        EXPECT_EQ(registrate.sfide.front().giocati, turno);
        EXPECT_FALSE(registrate.sfide.front().completa);
    }
    EXPECT_TRUE(ospite.avvisoSalvataggio().isEmpty());
}

// A save the record refuses is said, and stays said through the next round's start
// and its steps, until a save succeeds; then the match is in the record whole.
TEST_F(OspiteSfida, AFailedSaveIsSaidUntilASaveSucceeds)
{
    QSignalSpy detti(&ospite, &TOspiteSfida::SalvataggioCambiato);
    ASSERT_TRUE(ospite.IniziaTurno());
    {
        const TBloccoRegistro blocco(cartella.path());
        ASSERT_TRUE(ospite.ChiudiTurno());
    }
    const QString avviso = ospite.avvisoSalvataggio();
    EXPECT_TRUE(avviso.startsWith(QStringLiteral("La sfida non è stata salvata"))) << avviso.toStdString();
    EXPECT_EQ(detti.count(), 1);
    EXPECT_TRUE(registro.Sfide(5).sfide.empty());

    ASSERT_TRUE(ospite.IniziaTurno());
    anna->Manda({{"tipo", "passo"}, {"prima", 0}, {"operatore", "+"}, {"seconda", 1}});
    ASSERT_TRUE(anna->Aspetta([](const QJsonObject& m) { return m.value(QLatin1String("passi")).toInt() == 1; }));
    EXPECT_EQ(ospite.avvisoSalvataggio(), avviso);

    ASSERT_TRUE(ospite.ChiudiTurno());
    EXPECT_TRUE(ospite.avvisoSalvataggio().isEmpty());
    EXPECT_EQ(detti.count(), 2);
    const TElencoSfide registrate = registro.Sfide(5);
    ASSERT_EQ(registrate.sfide.size(), 1u);
    EXPECT_EQ(registrate.sfide.front().giocati, 2);
}

} // namespace
