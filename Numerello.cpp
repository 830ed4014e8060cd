#include <array>
#include <cstdint>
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
#include "LetturaGioco.h"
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

constexpr std::string_view uso =
    "Uso: numerello [--allenamento [OBIETTIVO N1 N2 N3 N4 N5 N6 | --grandi N | --giorno]]\n"
    "                [opzioni di Qt]\n"
    "     numerello --sfida [--turni N] [--solo-questo-computer] [--porta P] [opzioni di Qt]\n"
    "Il gioco dei numeri: sei numeri, quattro operazioni, un obiettivo.\n"
    "\n"
    "  --allenamento   apre l'allenamento a tempo al posto della finestra del gioco;\n"
    "                  con un obiettivo (100..999) e sei numeri (1..10, 25, 50, 75, 100)\n"
    "                  si gioca quella partita, e il tempo parte subito\n"
    "  --grandi N      con --allenamento: sceglie N numeri grandi (da 0 a 4) e\n"
    "                  sorteggia subito una partita\n"
    "  --giorno        con --allenamento: gioca subito la partita del giorno (di oggi)\n"
    "  --sfida         apre una sfida per una stanza: chi gioca entra dal browser del\n"
    "                  telefono con l'indirizzo e il codice, scritti anche qui sotto\n"
    "  --turni N       con --sfida: quanti turni (da 1 a 20, 5 se non detto)\n"
    "  --solo-questo-computer\n"
    "                  con --sfida: si entra solo da questo computer (127.0.0.1)\n"
    "  --porta P       con --sfida: la porta da aprire (8765 se non detta; se è\n"
    "                  occupata, una delle successive)\n"
    "  --help          mostra questo aiuto ed esce\n"
    "  --version       mostra la versione ed esce\n"
    "\n"
    "Accetta anche le opzioni comuni ai programmi Qt, come -platform, -style, -reverse.\n";

// Qt's own options, read by QApplication with one dash or two; those of the first list
// take a value, in the next argument or after "=".
constexpr std::array<std::string_view, 17> opzioniQtConValore{
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowtitle", "title", "qwindowicon", "icon", "style", "stylesheet", "session", "display",
    "name", "fontengine", "qmljsdebugger"};
constexpr std::array<std::string_view, 5> opzioniQtSenzaValore{"reverse", "widgetcount", "nograb", "dograb", "sync"};

struct TAvvio {
    bool allenamento = false;
    std::optional<TGioco> gioco;
    std::optional<std::int32_t> grandi;  // --grandi N
    bool giorno = false;                 // --giorno
    bool sfida = false;                  // --sfida
    std::optional<std::int32_t> turni;   // --turni N
    bool soloQuestoComputer = false;     // --solo-questo-computer
    std::optional<quint16> porta;        // --porta P
    bool piattaformaScelta = false;  // -platform given
    std::string schermo;             // -display given
};

// testo as a whole number from minimo to massimo, digits only; none otherwise.
std::optional<std::int32_t> NumeroTra(std::string_view testo, std::int32_t minimo, std::int32_t massimo)
{
    if (testo.empty() || testo.size() > 6)
        return std::nullopt;
    std::int32_t numero = 0;
    for (const char c : testo) {
        if (c < '0' || c > '9')
            return std::nullopt;
        numero = numero * 10 + (c - '0');
    }
    if (numero < minimo || numero > massimo)
        return std::nullopt;
    return numero;
}

// An option: a dash, then a letter or a second dash. "-5" and "-x64" are values, as
// they are to numerello-risolvi.
bool Opzione(std::string_view argomento)
{
    return argomento.size() >= 2 && argomento[0] == '-' && !NumeroConSegno(argomento)
           && (argomento[1] == '-' || (argomento[1] >= 'a' && argomento[1] <= 'z')
               || (argomento[1] >= 'A' && argomento[1] <= 'Z'));
}

template <std::size_t n>
bool Tra(std::string_view nome, const std::array<std::string_view, n>& nomi)
{
    for (const auto candidato : nomi) {
        if (nome == candidato)
            return true;
    }
    return false;
}

[[noreturn]] void ErroreDiUso(const std::string& messaggio)
{
    std::fprintf(stderr, "numerello: %s\n%.*s", messaggio.c_str(), static_cast<int>(uso.size()), uso.data());
    std::exit(2);
}

// The command line, read before Qt sees it. Ends the program for --help, --version and
// every mistake.
TAvvio LeggiArgomenti(int argc, char* argv[])
{
    TAvvio avvio;
    const std::vector<std::string_view> argomenti(argv + 1, argv + argc);
    for (std::size_t i = 0; i < argomenti.size(); ++i) {
        const std::string_view argomento = argomenti[i];
        if (argomento == "--help" || argomento == "-h") {
            std::fwrite(uso.data(), 1, uso.size(), stdout);
            std::exit(0);
        }
        if (argomento == "--version") {
            std::printf("numerello %s\n", NUMERELLO_VERSIONE);
            std::exit(0);
        }
        if (argomento == "--allenamento") {
            avvio.allenamento = true;
            std::vector<std::string_view> valori;
            while (i + 1 < argomenti.size() && !Opzione(argomenti[i + 1]))
                valori.push_back(argomenti[++i]);
            if (valori.empty())
                continue;
            if (valori.size() != 7)
                ErroreDiUso("--allenamento vuole l'obiettivo e sei numeri, oppure niente");
            const auto letto = LeggiGioco(valori);
            if (!letto.gioco) {
                std::fprintf(stderr, "Valore non ammesso: %.*s\n", static_cast<int>(letto.rifiutato.size()),
                             letto.rifiutato.data());
                std::exit(2);
            }
            avvio.gioco = letto.gioco;
            continue;
        }
        if (argomento == "--grandi") {
            if (i + 1 >= argomenti.size())
                ErroreDiUso("a --grandi manca il numero");
            const std::string_view valore = argomenti[++i];
            avvio.grandi = LeggiGrandi(valore);
            if (!avvio.grandi) {
                // One line, whatever was typed.
                std::string riga(valore);
                for (char& c : riga) {
                    if (static_cast<unsigned char>(c) < ' ' || c == '\x7f')
                        c = '?';
                }
                std::fprintf(stderr, "I numeri grandi sono da 0 a %d, non \"%s\"\n", static_cast<int>(grandiMassimi),
                             riga.c_str());
                std::exit(2);
            }
            continue;
        }
        if (argomento == "--giorno") {
            avvio.giorno = true;
            continue;
        }
        if (argomento == "--sfida") {
            avvio.sfida = true;
            continue;
        }
        if (argomento == "--solo-questo-computer") {
            avvio.soloQuestoComputer = true;
            continue;
        }
        if (argomento == "--turni" || argomento == "--porta") {
            const bool turni = argomento == "--turni";
            if (i + 1 >= argomenti.size())
                ErroreDiUso(std::string("a ") + std::string(argomento) + " manca il numero");
            const auto valore = NumeroTra(argomenti[++i], turni ? turniMinimi : 1, turni ? turniMassimi : 65535);
            if (!valore)
                ErroreDiUso(turni ? "i turni sono da 1 a 20" : "la porta è da 1 a 65535");
            if (turni)
                avvio.turni = *valore;
            else
                avvio.porta = static_cast<quint16>(*valore);
            continue;
        }
        if (Opzione(argomento)) {
            std::string_view nome = argomento.substr(argomento[1] == '-' ? 2 : 1);
            const auto uguale = nome.find('=');
            const bool conUguale = uguale != std::string_view::npos;
            std::string_view valore = conUguale ? nome.substr(uguale + 1) : std::string_view{};
            nome = nome.substr(0, uguale);
            if (Tra(nome, opzioniQtConValore)) {
                if (!conUguale) {
                    if (i + 1 >= argomenti.size())
                        ErroreDiUso("all'opzione " + std::string(argomento) + " manca il valore");
                    valore = argomenti[++i];
                }
                avvio.piattaformaScelta = avvio.piattaformaScelta || nome == "platform";
                if (nome == "display")
                    avvio.schermo = std::string(valore);
                continue;
            }
            if (!conUguale && Tra(nome, opzioniQtSenzaValore))
                continue;
        }
        ErroreDiUso("argomento sconosciuto: " + std::string(argomento));
    }
    if ((avvio.turni || avvio.soloQuestoComputer || avvio.porta) && !avvio.sfida)
        ErroreDiUso("--turni, --solo-questo-computer e --porta valgono solo con --sfida");
    if (avvio.sfida && avvio.allenamento)
        ErroreDiUso("--sfida e --allenamento non vanno insieme");
    if ((avvio.grandi || avvio.giorno) && !avvio.allenamento)
        ErroreDiUso("--grandi e --giorno valgono solo con --allenamento");
    if (avvio.grandi && avvio.giorno)
        ErroreDiUso("--grandi e --giorno non vanno insieme");
    if (avvio.gioco && (avvio.grandi || avvio.giorno))
        ErroreDiUso("una partita data non va con --grandi né con --giorno");
    return avvio;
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
    const TAvvio avvio = LeggiArgomenti(argc, argv);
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
