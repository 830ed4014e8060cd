#!/usr/bin/python3
"""The trainer as a screen reader sees it: the real program on a private virtual X
server, with a D-Bus session and an accessibility bus of the test's own, its window read
through AT-SPI (Qt's bridge, read with pyatspi). Every control a user can operate that
shows must have a name; the tiles, the target, the answer, the operators and the menus
must have the names the program gives them for the round of
`--allenamento 813 75 2 6 3 8 100`.

    accessibile.py PROGRAMMA CARTELLA

CARTELLA receives the logs of the run, kept when the test fails. On success the names
of the board are printed, one "ruolo: nome" a line.
"""

import argparse
import ctypes
import importlib.util
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

DURATA_MASSIMA = 45  # seconds for the whole test, well inside CTest's timeout
ATTESA = 20  # seconds for any one thing to show
MAX_NODI = 3000  # a walk of the tree stops here, in case a view exposes thousands of cells

OBIETTIVO = "813"
NUMERI = ["75", "2", "6", "3", "8", "100"]
TESSERE = ["Tessera %d: %s" % (i, n) for i, n in enumerate(NUMERI, 1)]
OPERATORI = ["Addizione", "Sottrazione", "Moltiplicazione", "Divisione"]
MENU = ["Partita", "Impostazioni", "Aiuto"]
RISPOSTA = "La tua risposta"

PROGRAMMI = ["Xvfb", "dbus-daemon", "dbus-send", "/usr/libexec/at-spi-bus-launcher"]


class Fallito(Exception):
    pass


def verifica(condizione, messaggio):
    if not condizione:
        raise Fallito(messaggio)


def discendenti():
    """Pids of every live process under this one, parents before their children."""
    figli = {}
    for voce in os.listdir("/proc"):
        if not voce.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % voce, encoding="ascii", errors="replace") as f:
                campi = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if campi[0] != "Z":
            figli.setdefault(int(campi[1]), []).append(int(voce))
    ordine, da_vedere = [], [os.getpid()]
    while da_vedere:
        for figlio in figli.get(da_vedere.pop(0), []):
            ordine.append(figlio)
            da_vedere.append(figlio)
    return ordine


def raccogli():
    """Reaps the children that have ended, the adopted ones too."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def ferma_tutti():
    """Ends whatever this test started, and whatever that started in turn: the bus launcher
    starts a bus of its own, which starts the registry; as a subreaper this process adopts
    those that lose their parent, so none outlives the test."""
    for segnale, attesa in ((signal.SIGTERM, 5), (signal.SIGKILL, 5)):
        rimasti = discendenti()
        for pid in rimasti:
            try:
                os.kill(pid, segnale)
            except ProcessLookupError:
                pass
        fine = time.monotonic() + attesa
        while rimasti and time.monotonic() < fine:
            time.sleep(0.05)
            raccogli()
            rimasti = discendenti()
        if not rimasti:
            return


class Sessione:
    """Xvfb, a D-Bus session, the accessibility bus and the program, all under folders of
    the test's own so that nothing of the user's desktop or settings leaks in."""

    def __init__(self, programma, cartella, runtime):
        self.cartella = cartella
        self.log = open(os.path.join(cartella, "sessione.log"), "w", encoding="utf-8")
        self.ambiente = {k: v for k, v in os.environ.items()
                         if not k.startswith(("QT_", "XDG_", "DBUS_", "AT_SPI_"))
                         and k not in ("WAYLAND_DISPLAY", "XAUTHORITY", "DISPLAY", "NO_AT_BRIDGE")}
        for variabile, nome in (("HOME", "casa"), ("XDG_DATA_HOME", "dati"), ("XDG_CONFIG_HOME", "config"),
                                ("XDG_STATE_HOME", "stato"), ("XDG_CACHE_HOME", "cache")):
            self.ambiente[variabile] = os.path.join(cartella, nome)
            os.makedirs(self.ambiente[variabile], mode=0o700, exist_ok=True)
        self.ambiente["XDG_RUNTIME_DIR"] = runtime
        self.ambiente["DISPLAY"] = self._avvia_xvfb()
        self.ambiente["DBUS_SESSION_BUS_ADDRESS"] = self._avvia_dbus()
        self._avvia_bus_accessibile()
        self.programma = self._avvia_programma(programma)
        self.log.close()  # the children hold it

    def _avvia_xvfb(self):
        """Xvfb on a display it picks itself and names once it takes clients; without
        -noreset it would reset when its last client leaves."""
        lettura, scrittura = os.pipe()
        try:
            subprocess.Popen(["Xvfb", "-displayfd", str(scrittura), "-screen", "0", "1280x1024x24",
                              "-nolisten", "tcp", "-noreset"], pass_fds=(scrittura,), env=self.ambiente,
                             stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)
        finally:
            os.close(scrittura)
        riga = self._prima_riga(lettura)
        verifica(riga.isdigit(), "Xvfb non ha detto su quale schermo è partito (sessione.log)")
        return ":" + riga

    def _avvia_dbus(self):
        lettura, scrittura = os.pipe()
        try:
            subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nosyslog",
                              "--print-address=%d" % scrittura], pass_fds=(scrittura,), env=self.ambiente,
                             stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)
        finally:
            os.close(scrittura)
        indirizzo = self._prima_riga(lettura)
        verifica(indirizzo.startswith("unix:"), "la sessione D-Bus non ha detto il suo indirizzo (sessione.log)")
        return indirizzo

    @staticmethod
    def _prima_riga(descrittore):
        with os.fdopen(descrittore, encoding="utf-8") as f:
            pronti, _, _ = select.select([f], [], [], ATTESA)
            return f.readline().strip() if pronti else ""

    def _avvia_bus_accessibile(self):
        """The launcher started by hand rather than on the first request, so that it is
        this test's to end; the program starts only once it owns its name, or the first
        request would start a second one."""
        subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"],
                         env=self.ambiente, stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)

        def pronto():
            try:
                fatto = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                        "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                        "string:org.a11y.Bus"], env=self.ambiente, stdin=subprocess.DEVNULL,
                                       capture_output=True, text=True, timeout=5)
            except subprocess.TimeoutExpired:
                return False
            return "boolean true" in fatto.stdout
        aspetta(pronto, "il bus dell'accessibilità (sessione.log)")

    def _avvia_programma(self, programma):
        ambiente = dict(self.ambiente, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        # In a sanitized build: libxkbcommon-x11 hands strndup an atom name with no final
        # NUL, which strndup allows and strict_string_checks reports.
        ambiente["ASAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"),
                                                          "strict_string_checks=0"]))
        with open(os.path.join(self.cartella, "numerello.log"), "w", encoding="utf-8") as log:
            return subprocess.Popen([programma, "--allenamento", OBIETTIVO] + NUMERI, env=ambiente,
                                    stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)


def aspetta(condizione, cosa, programma=None):
    fine = time.monotonic() + ATTESA
    while True:
        risultato = condizione()
        if risultato:
            return risultato
        verifica(programma is None or programma.poll() is None,
                 "il programma è terminato aspettando %s (numerello.log)" % cosa)
        verifica(time.monotonic() < fine, "%s non è arrivato in %d s" % (cosa, ATTESA))
        time.sleep(0.2)


class Nodo:
    """What the test reads of one accessible object, read once: the bridge answers each
    question with a D-Bus call, and the object may go meanwhile."""

    def __init__(self, oggetto, percorso, indice=0):
        import pyatspi
        self.ruolo = oggetto.getRoleName()
        self.codice = oggetto.getRole()
        self.nome = oggetto.name or ""
        self.visibile = oggetto.getState().contains(pyatspi.STATE_SHOWING)
        self.indice = indice  # among its siblings, which may all be unnamed
        self.percorso = percorso + [self]
        self.oggetto = oggetto

    def __str__(self):
        return "%s: %s" % (self.ruolo, self.nome)

    def dove(self):
        return " > ".join("%s %d \"%s\"" % (n.ruolo, n.indice, n.nome) for n in self.percorso)


def leggi_albero(radice):
    """Every object under the frame, each after its parent and before its next sibling."""
    from gi.repository import GLib
    nodi, da_vedere = [], [Nodo(radice, [])]
    while da_vedere and len(nodi) < MAX_NODI:
        nodo = da_vedere.pop()
        nodi.append(nodo)
        figli = []
        try:
            for i in range(nodo.oggetto.childCount):
                figlio = nodo.oggetto.getChildAtIndex(i)
                if figlio is not None:
                    figli.append(Nodo(figlio, nodo.percorso, i))
        except GLib.Error:  # an object gone while read, its children with it
            pass
        da_vedere.extend(reversed(figli))
    return nodi


def finestre(pid):
    """The frames of the program's accessible application, empty while the bridge has not
    shown it yet; and what the desktop holds, for a failure."""
    import pyatspi
    from gi.repository import GLib
    desktop = pyatspi.Registry.getDesktop(0)
    desktop.clear_cache()
    trovate, viste = [], []
    for i in range(desktop.childCount):
        try:
            app = desktop.getChildAtIndex(i)
            viste.append("%s (pid %d)" % (app.name, app.get_process_id()))
            if app.get_process_id() != pid:
                continue
            app.clear_cache()
            for j in range(app.childCount):
                finestra = app.getChildAtIndex(j)
                if finestra is not None and finestra.getRole() == pyatspi.ROLE_FRAME:
                    trovate.append(finestra)
        except GLib.Error:  # an application that went away meanwhile
            continue
    return trovate, viste


def controlla(nodi):
    """What is wrong with the tree, one message per fault."""
    import pyatspi
    operabili = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
                 pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON,
                 pyatspi.ROLE_SLIDER, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_TEXT,
                 pyatspi.ROLE_PAGE_TAB}
    visibili = [n for n in nodi if n.visibile]
    barre = [n for n in visibili if n.codice == pyatspi.ROLE_MENU_BAR]
    voci = [n for n in visibili if len(n.percorso) > 1 and n.percorso[-2] in barre]
    errori = []
    if not nodi[0].nome.strip():
        errori.append("la finestra dell'allenamento non ha un nome")

    for n in visibili:
        if n.codice in operabili or n in voci:
            if not n.nome.strip():
                errori.append("senza nome: %s" % n.dove())
            elif "&" in n.nome:
                errori.append("nome con '&' (un acceleratore rimasto): %s" % n.dove())

    # Tiles and operators stay pressed once chosen: Qt shows such buttons as check boxes,
    # and a toggle button would do as well.
    pulsanti = [n.nome for n in visibili
                if n.codice in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX)]
    tessere = [nome for nome in pulsanti if nome.startswith("Tessera ")]
    if sorted(tessere) != sorted(TESSERE):
        errori.append("tessere: %s, attese %s" % (tessere, TESSERE))
    if not any(n.nome == "Obiettivo: " + OBIETTIVO for n in visibili):
        errori.append("nessun oggetto di nome \"Obiettivo: %s\"; quelli che cominciano per \"Obiettivo\": %s"
                      % (OBIETTIVO, [str(n) for n in visibili if n.nome.startswith("Obiettivo")]))
    risposte = [n for n in visibili if n.nome == RISPOSTA]
    if not any(n.codice in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY) for n in risposte):
        errori.append("nessun campo di testo di nome \"%s\" (con quel nome: %s)"
                      % (RISPOSTA, [str(n) for n in risposte]))
    for operatore in OPERATORI:
        if pulsanti.count(operatore) != 1:
            errori.append("pulsanti \"%s\": %d, atteso uno" % (operatore, pulsanti.count(operatore)))
    if len(barre) != 1:
        errori.append("barre dei menu visibili: %d, attesa una" % len(barre))
    menu = [n.nome for n in voci]
    for nome in MENU:
        if nome not in menu:
            errori.append("manca il menu \"%s\" nella barra, che ha %s" % (nome, menu))
    return errori


def stampa_albero(nodi, file):
    for n in nodi[:300]:
        print("%s%s%s" % ("  " * (len(n.percorso) - 1), n, "" if n.visibile else "  (nascosto)"), file=file)
    if len(nodi) > 300:
        print("... e altri %d" % (len(nodi) - 300), file=file)


def prova(programma, cartella, runtime):
    sessione = Sessione(programma, cartella, runtime)
    # This process is a client of the same buses, and libatspi finds them from here: which
    # is why pyatspi is imported only in the functions below, once these are set.
    for variabile in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
        os.environ[variabile] = sessione.ambiente[variabile]
    os.environ.pop("AT_SPI_BUS_ADDRESS", None)

    # The trainer is the frame with the tiles: its accessible name is the program's to
    # choose, and need not be the window's title. The bridge shows the window piece by
    # piece, so the tree is read again until it holds or the wait is over.
    pid = sessione.programma.pid
    nodi, viste, errori = [], [], None

    def giusto():
        nonlocal nodi, viste, errori
        trovate, viste = finestre(pid)
        for finestra in trovate:
            nodi = leggi_albero(finestra)
            if sum(n.nome.startswith("Tessera ") for n in nodi) >= len(TESSERE):
                errori = controlla(nodi)
                return not errori
        return False
    try:
        aspetta(giusto, "un allenamento con le tessere su AT-SPI", sessione.programma)
    except Fallito as errore:
        print("Applicazioni su AT-SPI: %s" % (", ".join(viste) or "nessuna"), file=sys.stderr)
        print("Albero letto su AT-SPI:", file=sys.stderr)
        stampa_albero(nodi, sys.stderr)
        if errori:
            raise Fallito("%d difetti:\n  %s" % (len(errori), "\n  ".join(errori))) from errore
        raise
    return [n for n in nodi if n.visibile and n.nome]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("programma")
    parser.add_argument("cartella")
    argomenti = parser.parse_args()

    mancanti = [p for p in PROGRAMMI if not shutil.which(p)]
    # Looked for, not imported: libatspi must find the test's buses, not the caller's.
    if importlib.util.find_spec("pyatspi") is None:
        mancanti.append("pyatspi")
    if mancanti:
        print("Manca %s: lo installa ./scripts/dipendenze.sh" % " e ".join(mancanti), file=sys.stderr)
        return 1
    if not os.access(argomenti.programma, os.X_OK):
        print("Programma non eseguibile: %s" % argomenti.programma, file=sys.stderr)
        return 1

    def scaduto(*_):
        raise Fallito("il test ha superato %d s" % DURATA_MASSIMA)

    def interrotto(*_):
        raise Fallito("interrotto")

    signal.signal(signal.SIGALRM, scaduto)
    signal.signal(signal.SIGTERM, interrotto)
    signal.alarm(DURATA_MASSIMA)
    # PR_SET_CHILD_SUBREAPER: what the buses start and then leave comes to this process.
    ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)
    os.makedirs(argomenti.cartella, exist_ok=True)
    lavoro = tempfile.mkdtemp(prefix="accessibile-", dir=argomenti.cartella)
    # The accessibility bus's socket is in the runtime folder, and a socket's path has at
    # most 107 bytes, which a build folder's may exceed.
    runtime = tempfile.mkdtemp(prefix="numerello-atspi-")
    inizio = time.monotonic()
    try:
        nomi = prova(os.path.abspath(argomenti.programma), lavoro, runtime)
    except Fallito as errore:
        print("FALLITO: %s" % errore, file=sys.stderr)
        for log in ("numerello.log", "sessione.log"):
            percorso = os.path.join(lavoro, log)
            if os.path.exists(percorso) and os.path.getsize(percorso):
                with open(percorso, encoding="utf-8", errors="replace") as f:
                    print("--- %s ---\n%s" % (log, f.read()[-3000:]), file=sys.stderr)
        print("Log in %s" % lavoro, file=sys.stderr)
        return 1
    finally:
        signal.alarm(0)
        signal.signal(signal.SIGTERM, signal.SIG_IGN)  # a second request must not stop the cleanup
        ferma_tutti()
        shutil.rmtree(runtime, ignore_errors=True)
    print("Nomi accessibili dell'allenamento:")
    for n in nomi:
        print("  %s" % n)
    print("OK: ogni controllo dell'allenamento ha un nome, quelli della partita quelli attesi (%.1f s)"
          % (time.monotonic() - inizio))
    shutil.rmtree(lavoro, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
