#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "Allenamento.h"
#include "Casuale.h"
#include "Gioco.h"
#include "Registro.h"

// The rows of the record in cartella that query selects, each row's columns joined by a
// blank; read through a connection of its own, closed before returning.
inline QStringList Righe(const QTemporaryDir& cartella, const QString& query)
{
    const QString nome = QStringLiteral("lettura-di-prova");
    QStringList righe;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(QDir(cartella.path()).filePath(QStringLiteral("risultati.sqlite")));
        if (db.open()) {
            QSqlQuery lettura(db);
            if (lettura.exec(query)) {
                while (lettura.next()) {
                    QStringList colonne;
                    for (int c = 0; c < lettura.record().count(); ++c)
                        colonne << lettura.value(c).toString();
                    righe << colonne.join(QLatin1Char(' '));
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return righe;
}

const QColor giallo(255, 255, 0);
const TGioco esempio{813, {75, 2, 6, 3, 8, 100}};

// Settings and record in a folder of the test's own, in an Italian region: the player's
// time shows with the region's separators.
class Cartella : public ::testing::Test {
protected:
    Cartella()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella.filePath(QStringLiteral("config")));
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    }
    ~Cartella() override { QLocale::setDefault(regione); }
    const QLocale regione;
    QTemporaryDir cartella;
};

// The trainer with a clock that moves only when the test moves it.
class Allenamento : public Cartella {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cartella.isValid());
        finestra = std::make_unique<TAllenamento>(registro, CasualeDaSeme(3), [this] { return adesso; });
        finestra->show();
        finestra->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(finestra.get()));
    }

    template <typename T = QWidget>
    T* Controllo(const char* nome)
    {
        auto* controllo = finestra->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(controllo, nullptr) << nome;
        return controllo;
    }
    QLineEdit* Risposta() { return Controllo<QLineEdit>("ERisposta"); }
    // A menu entry chosen, as its key or a click on it would.
    void Scegli(const char* azione) { Controllo<QAction>(azione)->trigger(); }
    // Gives up the round on at once, as "Mi arrendo" does (Esc asks first).
    void Arrenditi() { QTest::mouseClick(Controllo<QPushButton>("PArrenditi"), Qt::LeftButton); }
    QString Lettura() { return Controllo<QLabel>("LLettura")->text(); }
    QString Esito() { return Controllo<QPlainTextEdit>("MEsito")->toPlainText(); }
    QString Banner() { return Controllo<QLabel>("LBanner")->text(); }
    QString Tempo() { return Controllo<QLabel>("LTempo")->text(); }
    // The tiles that stand out as numbers the typed answer takes.
    std::vector<bool> Gialli()
    {
        std::vector<bool> gialli;
        for (int p = 1; p <= 6; ++p) {
            const auto* tessera = finestra->findChild<QPushButton*>(QStringLiteral("PTessera%1").arg(p));
            gialli.push_back(tessera->palette().color(QPalette::Button) == giallo
                             && tessera->palette().color(QPalette::ButtonText) == Qt::black);
        }
        return gialli;
    }

    std::int64_t adesso = 5'000'000;
    TRegistro registro{cartella.path()};
    std::unique_ptr<TAllenamento> finestra;
};
