#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef NUMERELLO_XCB
#include <xcb/xcb.h>
#endif

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QIcon>
#include <QScreen>
#include <QSize>
#include <QStandardPaths>

#include "Allenamento.h"
#include "Esci.h"
#include "FinestraSfida.h"
#include "Gioco.h"
#include "OpzioniNumerello.h"
#include "Registro.h"
#include "ServerSfida.h"
#include "Sfida.h"
#include "TraduzioniQt.h"
#include "Turno.h"
#include "Unit5.h"

namespace {

// Where rounds wait when the record's own folder cannot be written: the user's state
// folder ($XDG_STATE_HOME, ~/.local/state by default), which this Qt does not name.
QString CartellaDiRiserva()
{
    const QString stato = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base = QDir::isAbsolutePath(stato) ? stato : QDir::home().filePath(QStringLiteral(".local/state"));
    return QDir(base).filePath(QStringLiteral("numerello"));
}

void AlCentro(QWidget& finestra)
{
    if (const QScreen* schermo = finestra.screen())
        finestra.move(schermo->availableGeometry().center() - finestra.rect().center());
}

// One line on standard output, at once: a script reading it waits for no buffer.
void Riga(const QString& riga)
{
    const QByteArray byte = riga.toUtf8();
    std::fwrite(byte.constData(), 1, static_cast<std::size_t>(byte.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The host's window of a match, telling standard output where to join and, at the end,
// the final ranking.
std::unique_ptr<TFinestraSfida> ApriSfida(TRegistro& registro, const TAvvio& avvio)
{
    TImpostazioniSfida impostazioni;
    if (avvio.turni)
        impostazioni.turni = *avvio.turni;
    auto finestra = std::make_unique<TFinestraSfida>(registro, impostazioni, avvio.soloQuestoComputer,
                                                     avvio.porta.value_or(TServerSfida::portaPredefinita));
    TFinestraSfida& sfida = *finestra;
    const auto Ascolta = [&sfida] {
        Riga(QStringLiteral("Indirizzo: %1").arg(sfida.indirizzi().join(QStringLiteral(", "))));
        Riga(QStringLiteral("Codice: %1").arg(sfida.codice()));
    };
    QObject::connect(&sfida, &TFinestraSfida::ascolta, &sfida, Ascolta);
    QObject::connect(&sfida, &TFinestraSfida::finita, &sfida, [&sfida] {
        Riga(QStringLiteral("Classifica finale:"));
        const QString classifica = QString::fromStdString(sfida.sfida().TestoClassifica());
        for (const QString& riga : classifica.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            Riga(riga);
    });
    if (sfida.inAscolto())
        Ascolta();
    else
        std::fprintf(stderr, "numerello: la sfida non può aprire la porta: %s\n",
                     sfida.erroreAscolto().toLocal8Bit().constData());
    sfida.resize(sfida.sizeHint().expandedTo(QSize(900, 650)));
    AlCentro(sfida);
    sfida.show();
    return finestra;
}

bool Impostata(const char* variabile)
{
    const char* valore = std::getenv(variabile);
    return valore != nullptr && *valore != '\0';
}

// Why no window can open, when the X server Qt would use is missing or refuses us; Qt
// itself would abort with advice that does not apply. Where another platform is asked
// for, Qt is left to try it.
std::optional<std::string> SenzaSchermo(const TAvvio& avvio)
{
    if (avvio.piattaformaScelta || Impostata("QT_QPA_PLATFORM") || Impostata("WAYLAND_DISPLAY"))
        return std::nullopt;
    const std::string schermo = !avvio.schermo.empty() ? avvio.schermo
                                : Impostata("DISPLAY")   ? std::getenv("DISPLAY")
                                                         : "";
    if (schermo.empty())
        return "nessuno schermo disponibile (DISPLAY non impostato): serve una sessione grafica";
#ifdef NUMERELLO_XCB
    xcb_connection_t* connessione = xcb_connect(schermo.c_str(), nullptr);
    const bool rifiutata = xcb_connection_has_error(connessione) != 0;
    xcb_disconnect(connessione);
    if (rifiutata)
        return "lo schermo " + schermo + " non risponde o rifiuta il collegamento: serve una sessione grafica";
#endif
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    // Read before Qt sees them: --help, --version and every mistake need no display.
    const TAvvio avvio = LeggiAvvio(std::vector<std::string_view>(argv + 1, argv + argc));
    if (avvio.fine) {
        const std::string& testo = avvio.fine->testo;
        std::fwrite(testo.data(), 1, testo.size(), avvio.fine->stato == 0 ? stdout : stderr);
        return avvio.fine->stato;
    }
    if (const auto motivo = SenzaSchermo(avvio)) {
        std::fprintf(stderr, "numerello: %s\n", motivo->c_str());
        return 1;
    }

    QApplication applicazione(argc, argv);
    // The names under which the trainer's settings and record are kept.
    QApplication::setOrganizationName(QStringLiteral("numerello"));
    QApplication::setApplicationName(QStringLiteral("numerello"));
    CaricaTraduzioniQt(applicazione);
    // Ctrl+Q from any window.
    TEsci esci;
    applicazione.installEventFilter(&esci);
    // Ties the window to its installed desktop entry and icon, where they are installed.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.numerello.Numerello"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("io.github.numerello.Numerello")));

    // The player's record, opened when a trainer first needs it; it outlives them all.
    std::optional<TRegistro> registro;
    auto Registro = [&registro]() -> TRegistro& {
        if (!registro)
            registro.emplace(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                             TRegistro::TModo::scrittura, CartellaDiRiserva(), TRegistro::TAvvio::inSottofondo);
        return *registro;
    };
    std::vector<std::unique_ptr<TAllenamento>> allenamenti;
    const auto ApriAllenamenti = [&](const std::optional<TGioco>& gioco) -> TAllenamento& {
        allenamenti.push_back(ApriAllenamento(Registro(), gioco));
        return *allenamenti.back();
    };

    if (avvio.sfida) {
        const auto sfida = ApriSfida(Registro(), avvio);
        return QApplication::exec();
    }

    if (avvio.allenamento) {
        TAllenamento& allenamento = ApriAllenamenti(avvio.gioco);
        if (avvio.grandi) {
            allenamento.ScegliGrandi(*avvio.grandi);
            allenamento.NuovoTurno();
        }
        if (avvio.giorno)
            allenamento.GiocaDelGiorno();
        return QApplication::exec();
    }

    // A top-level window: it has its own task-bar button.
    TForm5 Form5;
    Form5.apriAllenamento = [&](const std::optional<TGioco>& gioco) { ApriAllenamenti(gioco); };
    AlCentro(Form5);
    Form5.show();
    return QApplication::exec();
}
