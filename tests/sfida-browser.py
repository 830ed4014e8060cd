#!/usr/bin/python3
"""A whole match in real browsers: the test host on 127.0.0.1, two players in headless
Chromium driven through WebDriver, who join with the room code and play two rounds by
tapping tiles; one of them reloads its page in the middle of the second round and must
come back as itself with its step and its score, the other loses its connection and must
find its way back by itself. Then the host's final ranking and its record must hold what
happened. Along the way: a name taken twice, a stale token, a refused step, a player's
token opened in a second browser, a player removed by the host, a late joiner, names
with markup shown as text, no error in the pages.

With --programma the host is the real program instead, numerello --sfida on a private
virtual X server with a window manager, started from its window with Ctrl+Invio: Anna
and Bruno play its two rounds, Anna reloads in the second; its final ranking on standard
output and the match in the player's record must hold what happened.

    sfida-browser.py OSPITE CARTELLA [--schermata FILE | --programma]

OSPITE is numerello-test-ospite, or numerello with --programma; CARTELLA a folder for
the record and the logs, kept when the test fails.
--schermata: only takes the picture of a phone's page during a round, into FILE.
Exits 77 (skipped) when Chromium or its WebDriver is not installed, or with --programma
when Xvfb is not.
"""

import argparse
import os
import queue
import re
import select
import shutil
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
SALTATO = 77
# The whole test, browsers included, ends within this many seconds.
DURATA_MASSIMA = 200
DURATA_PROGRAMMA = 160  # with the real program, which plays less
ATTESA = 20  # seconds for any one thing to show
SECONDI = 90  # each round's clock

ANNA = "Anna"
# A name with markup: the page and the host must show its characters, never a tag.
BRUNO = "<b>Bruno</b>"
CARLA = "Carla"


class Fallito(Exception):
    pass


def verifica(condizione, messaggio):
    if not condizione:
        raise Fallito(messaggio)


class Ospite:
    """A host of the match as a child process: its standard output read line by line on a
    thread, its standard error in the log. The two kinds below differ in how the host's own
    actions reach it and in what it tells besides the real host's lines."""

    secondi = SECONDI  # each round's clock

    def _avvia(self, comando, cartella, **altro):
        self.righe = queue.Queue()
        self.tutte = []
        self.usate = set()
        self.ultima = 0
        self.log = open(os.path.join(cartella, "ospite.log"), "w", encoding="utf-8")
        self.processo = subprocess.Popen(comando, stdout=subprocess.PIPE, stderr=self.log, text=True,
                                         encoding="utf-8", bufsize=1, **altro)
        threading.Thread(target=self._leggi, daemon=True).start()
        self.indirizzo = self.aspetta(r"^Indirizzo: (http://127\.0\.0\.1:\d+/)$").group(1)
        self.codice = self.aspetta(r"^Codice: ([A-Z2-9]{6})$").group(1)

    def _leggi(self):
        for riga in self.processo.stdout:
            riga = riga.rstrip("\n")
            self.log.write("> " + riga + "\n")
            self.log.flush()
            self.righe.put(riga)
        self.righe.put(None)

    def aspetta(self, modello, secondi=ATTESA):
        """The first line not matched before that matches modello, waiting for it if need be:
        the host's lines may come in any order the test does not care about."""
        fine = time.monotonic() + secondi
        posto = 0
        while True:
            while posto < len(self.tutte):
                if posto not in self.usate:
                    trovata = re.match(modello, self.tutte[posto])
                    if trovata:
                        self.usate.add(posto)
                        self.ultima = posto
                        return trovata
                posto += 1
            resto = fine - time.monotonic()
            verifica(resto > 0, "l'ospite non ha scritto %r in %d s" % (modello, secondi))
            try:
                riga = self.righe.get(timeout=resto)
            except queue.Empty:
                continue
            verifica(riga is not None, "l'ospite è finito aspettando %r" % modello)
            self.tutte.append(riga)

    def seguenti(self, quante, secondi=ATTESA):
        """The quante lines after the one aspetta matched last."""
        while len(self.tutte) < self.ultima + 1 + quante:
            try:
                riga = self.righe.get(timeout=secondi)
            except queue.Empty:
                raise Fallito("l'ospite non ha scritto %d righe dopo %r" % (quante, self.tutte[self.ultima]))
            verifica(riga is not None, "l'ospite è finito prima di %d righe" % quante)
            self.tutte.append(riga)
        return self.tutte[self.ultima + 1:self.ultima + 1 + quante]

    def avvisi(self):
        """What the host wrote on its standard error (its warnings, a sanitizer's report)."""
        with open(self.log.name, encoding="utf-8", errors="replace") as f:
            return [riga.rstrip("\n") for riga in f if not riga.startswith("> ")]

    def _termina(self, attesa):
        """Waits attesa seconds for the host to end; its exit status, or None when it had to be killed."""
        try:
            self.processo.wait(timeout=attesa)
        except subprocess.TimeoutExpired:
            self.processo.kill()
            self.processo.wait()
            return None
        return self.processo.returncode


class OspiteDiProva(Ospite):
    """The test host, numerello-test-ospite: its actions as commands on its standard input;
    it also tells who joined and when each round starts and ends."""

    def __init__(self, programma, cartella, turni, secondi, seme=None):
        self.secondi = secondi
        self.registro = os.path.join(cartella, "registro")
        comando = [programma, "--turni", str(turni), "--secondi", str(secondi),
                   "--porta", str(porta_libera()), "--cartella", self.registro]
        if seme is not None:
            comando += ["--seme", str(seme)]
        self._avvia(comando, cartella, stdin=subprocess.PIPE)

    def comanda(self, comando):
        self.processo.stdin.write(comando + "\n")
        self.processo.stdin.flush()

    def inizia(self, turno):
        self.comanda("inizia")
        self.aspetta(r"^Turno iniziato: %d$" % turno)

    def turno_finito(self, turno):
        self.aspetta(r"^Turno finito: %d$" % turno)

    def chiudi(self):
        """Ends the host; its exit status, or None when it had to be killed."""
        if self.processo.poll() is None:
            try:
                self.comanda("esci")
            except OSError:
                pass
            stato = self._termina(10)
        else:
            stato = self.processo.returncode
        self.log.close()
        return stato


class OspiteProgramma(Ospite):
    """The real program, numerello --sfida, as one runs it in a room: on a private virtual X
    server with a window manager, its window taking Ctrl+Invio to start each round and
    Ctrl+W to close, its record the player's own, under a home of the test's."""

    secondi = 30  # the program's clock as the window opens

    def __init__(self, programma, cartella, turni):
        self.cartella = cartella
        self.finestra = None
        self.processo = self.gestore = self.xvfb = None
        self.log_x = open(os.path.join(cartella, "x.log"), "w", encoding="utf-8")
        try:
            self.ambiente = self._ambiente(cartella, self._avvia_xvfb())
            self.gestore = subprocess.Popen(["openbox", "--sm-disable"], env=self.ambiente, stdin=subprocess.DEVNULL,
                                            stdout=self.log_x, stderr=subprocess.STDOUT)
            self._aspetta_x(lambda: "window id" in self._x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"),
                            "openbox pronto")
            # Where the trainer keeps the record: the application's data folder under XDG_DATA_HOME.
            self.registro = os.path.join(self.ambiente["XDG_DATA_HOME"], "numerello", "numerello")
            self._avvia([programma, "--sfida", "--solo-questo-computer", "--turni", str(turni),
                         "--porta", str(porta_libera())], cartella, env=self.ambiente, stdin=subprocess.DEVNULL)

            def finestra():
                trovate = self._x("xdotool", "search", "--onlyvisible", "--name", "^Sfida - Numerello$").split()
                verifica(len(trovate) <= 1, "più finestre della sfida: %r" % trovate)
                self.finestra = trovate[0] if trovate else None
                return self.finestra
            self._aspetta_x(finestra, "la finestra \"Sfida - Numerello\"")
        except BaseException:
            self.chiudi()
            raise

    def _avvia_xvfb(self):
        """Xvfb on a display it picks itself and names once it takes clients; without
        -noreset it would reset when its last client leaves."""
        lettura, scrittura = os.pipe()
        try:
            self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(scrittura), "-screen", "0", "1280x1024x24",
                                          "-nolisten", "tcp", "-noreset"], pass_fds=(scrittura,),
                                         stdin=subprocess.DEVNULL, stdout=self.log_x, stderr=subprocess.STDOUT)
        finally:
            os.close(scrittura)
        with os.fdopen(lettura, encoding="ascii") as numero:
            pronti, _, _ = select.select([numero], [], [], ATTESA)
            riga = numero.readline().strip() if pronti else ""
        verifica(riga.isdigit(), "Xvfb non ha detto su quale schermo è partito (x.log)")
        return ":" + riga

    @staticmethod
    def _ambiente(cartella, schermo):
        """The program's environment: that display, folders of the test's own, Qt unscaled."""
        ambiente = {k: v for k, v in os.environ.items()
                    if not k.startswith(("QT_", "XDG_")) and k not in ("WAYLAND_DISPLAY", "XAUTHORITY")}
        # No session bus, with an address that refuses at once: with none, D-Bus would start
        # a bus itself, forking from a process that already runs threads, which can hang a
        # sanitized build before its first window.
        ambiente.update(DISPLAY=schermo, QT_QPA_PLATFORM="xcb",
                        DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/numerello-nessun-bus")
        for variabile, nome in (("HOME", "casa"), ("XDG_DATA_HOME", "dati"), ("XDG_CONFIG_HOME", "config"),
                                ("XDG_STATE_HOME", "stato"), ("XDG_CACHE_HOME", "cache"),
                                ("XDG_RUNTIME_DIR", "runtime")):
            ambiente[variabile] = os.path.join(cartella, nome)
            os.makedirs(ambiente[variabile], mode=0o700, exist_ok=True)
        # In a sanitized build: libxkbcommon-x11 hands strndup an atom name with no final
        # NUL, which strndup allows and strict_string_checks reports.
        ambiente["ASAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"),
                                                          "strict_string_checks=0"]))
        return ambiente

    def _x(self, *comando):
        """What an X client run on the test's display printed; empty when it failed."""
        try:
            fatto = subprocess.run(comando, env=self.ambiente, stdin=subprocess.DEVNULL, capture_output=True,
                                   text=True, timeout=5)
        except subprocess.TimeoutExpired:
            return ""
        return fatto.stdout if fatto.returncode == 0 else ""

    def _aspetta_x(self, condizione, cosa, secondi=ATTESA):
        fine = time.monotonic() + secondi
        while not condizione():
            verifica(self.processo is None or self.processo.poll() is None,
                     "il programma è finito aspettando %s" % cosa)
            verifica(time.monotonic() < fine, "%s non è arrivato in %d s" % (cosa, secondi))
            time.sleep(0.1)

    def premi(self, tasti):
        """Keys to the window, once the window manager has made it the active one."""
        self._x("xdotool", "windowactivate", "--sync", self.finestra)
        self._aspetta_x(lambda: self._x("xdotool", "getactivewindow").strip() == self.finestra,
                        "la finestra della sfida attiva")
        try:
            fatto = subprocess.run(["xdotool", "key", "--window", self.finestra, "--clearmodifiers", tasti],
                                   env=self.ambiente, stdin=subprocess.DEVNULL, timeout=5)
        except subprocess.TimeoutExpired:
            raise Fallito("xdotool key %s non è finito in 5 s" % tasti)
        verifica(fatto.returncode == 0, "xdotool key %s: stato %d" % (tasti, fatto.returncode))

    def inizia(self, turno):
        """Ctrl+Invio, as the host starts a round; the program tells nothing, the pages will."""
        self.premi("ctrl+Return")

    def turno_finito(self, turno):
        pass

    def fotografa(self):
        """The whole screen into the work folder, for a failure."""
        if self.xvfb is not None and self.xvfb.poll() is None:
            self._x("import", "-window", "root", os.path.join(self.cartella, "fallimento.png"))

    def chiudi(self):
        """Closes the window with Ctrl+W, which ends the program; its exit status, or None
        when it had to be killed. Then the window manager and the X server go."""
        stato = None
        if self.processo is not None:
            if self.processo.poll() is None and self.finestra:
                self._x("xdotool", "windowactivate", "--sync", self.finestra)
                self._x("xdotool", "key", "--window", self.finestra, "--clearmodifiers", "ctrl+w")
            stato = self._termina(10)
            self.log.close()
        for processo in (self.gestore, self.xvfb):
            if processo is not None and processo.poll() is None:
                processo.terminate()
                try:
                    processo.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    processo.kill()
                    processo.wait()
        self.log_x.close()
        return stato


class Staffetta:
    """A relay on 127.0.0.1 between one browser and the host, which the test can cut: the
    page then sees a lost connection, as on a phone that loses the room's network. It
    reaches the host from sorgente, as another device would: the host counts connections
    per address."""

    def __init__(self, indirizzo, sorgente="127.0.0.2"):
        destinazione = re.match(r"http://127\.0\.0\.1:(\d+)/", indirizzo)
        self.destinazione = ("127.0.0.1", int(destinazione.group(1)))
        self.sorgente = sorgente
        self.ascolto = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.ascolto.bind(("127.0.0.1", 0))
        self.ascolto.listen(16)
        self.indirizzo = "http://127.0.0.1:%d/" % self.ascolto.getsockname()[1]
        self.prese = []
        self.chiusa_fino = 0.0
        self.blocco = threading.Lock()
        threading.Thread(target=self._accetta, daemon=True).start()

    def _accetta(self):
        while True:
            try:
                cliente, _ = self.ascolto.accept()
            except OSError:
                return
            if time.monotonic() < self.chiusa_fino:
                cliente.close()
                continue
            try:
                ospite = socket.create_connection(self.destinazione, timeout=5,
                                                  source_address=(self.sorgente, 0))
            except OSError:
                cliente.close()
                continue
            ospite.settimeout(None)
            with self.blocco:
                self.prese += [cliente, ospite]
            threading.Thread(target=self._passa, args=(cliente, ospite), daemon=True).start()
            threading.Thread(target=self._passa, args=(ospite, cliente), daemon=True).start()

    @staticmethod
    def _passa(da, a):
        try:
            while True:
                dati = da.recv(65536)
                if not dati:
                    break
                a.sendall(dati)
        except OSError:
            pass
        for presa in (da, a):
            try:
                presa.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def taglia(self, per_secondi):
        """Cuts every connection, and turns new ones away for per_secondi."""
        self.chiusa_fino = time.monotonic() + per_secondi
        with self.blocco:
            prese, self.prese = self.prese, []
        for presa in prese:
            try:
                presa.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            presa.close()

    def chiudi(self):
        self.ascolto.close()
        self.taglia(0)


def porta_libera():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def browser(larghezza=390, altezza=844, scala=1):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    opzioni = webdriver.ChromeOptions()
    opzioni.binary_location = CHROMIUM
    for argomento in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                      "--no-first-run", "--disable-extensions", "--disable-background-networking",
                      "--disable-sync", "--disable-default-apps", "--disable-component-update",
                      "--window-size=%d,%d" % (larghezza, altezza), "--lang=it"):
        opzioni.add_argument(argomento)
    # The page's own errors and the content policy's refusals land in the browser's log.
    opzioni.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    guida = webdriver.Chrome(service=Service(CHROMEDRIVER), options=opzioni)
    # A phone held upright, whatever size the headless window takes.
    guida.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                          {"width": larghezza, "height": altezza, "deviceScaleFactor": scala, "mobile": True})
    guida.set_page_load_timeout(ATTESA)
    guida.set_script_timeout(ATTESA)
    return guida


class Giocatore:
    """One browser, one player: what a person would tap and read."""

    def __init__(self, nome, guida=None):
        self.nome = nome
        self.guida = guida or browser()

    def trova(self, selettore):
        from selenium.webdriver.common.by import By
        return self.guida.find_element(By.CSS_SELECTOR, selettore)

    def tutti(self, selettore):
        from selenium.webdriver.common.by import By
        return self.guida.find_elements(By.CSS_SELECTOR, selettore)

    def aspetta(self, condizione, cosa, secondi=ATTESA):
        from selenium.common.exceptions import TimeoutException
        from selenium.webdriver.support.ui import WebDriverWait
        try:
            return WebDriverWait(self.guida, secondi, poll_frequency=0.1).until(lambda _: condizione())
        except TimeoutException:
            raise Fallito("%s: %s non è arrivato in %d s (messaggio: %r)"
                          % (self.nome, cosa, secondi, self.testo("#messaggio")))

    def testo(self, selettore):
        try:
            return self.trova(selettore).text
        except Exception:
            return ""

    def fase(self):
        return self.guida.execute_script("return document.body.dataset.fase + '/' + (document.body.dataset.turno || '')")

    def aspetta_fase(self, fase, turno):
        atteso = "%s/%d" % (fase, turno)
        self.aspetta(lambda: self.fase() == atteso, "la fase %s" % atteso)

    def con_gettone(self, indirizzo, gettone):
        """Opens the page with gettone already kept, as left by an earlier visit. The token is
        stored from another file of the same site first: stored from the page itself, the
        page's own first connection could still find it and spend it before the reload."""
        self.guida.get(indirizzo + "sfida.css")
        self.guida.execute_script("localStorage.setItem('numerello.sfida.gettone', arguments[0])", gettone)
        self.guida.get(indirizzo)

    def entra(self, indirizzo, codice):
        self.guida.get(indirizzo)
        self.trova("#codice").send_keys(codice.lower())
        self.trova("#nome").send_keys(self.nome)
        self.aspetta(lambda: self.trova("#codice").get_attribute("value") == codice,
                     "il codice in maiuscolo")
        self.trova("#entra").click()
        self.aspetta(lambda: self.fase().split("/")[0] in ("attesa", "turno"), "l'ingresso nella stanza")

    def tessere(self):
        """The values on the tiles, None for an empty place."""
        valori = []
        for posto in range(6):
            b = self.trova('.tessera[data-posto="%d"]' % posto)
            valori.append(int(b.text) if b.text.strip() else None)
        return valori

    def tocca(self, selettore):
        self.trova(selettore).click()

    def passo(self, prima, operatore, seconda):
        """Taps tile, operator, tile; the host answers with the new tiles."""
        prima_del_passo = self.testo("#testo")
        self.tocca('.tessera[data-posto="%d"]' % prima)
        self.tocca('.operatore[data-op="%s"]' % operatore)
        verifica(self.trova('.tessera[data-posto="%d"]' % prima).get_attribute("aria-pressed") == "true"
                 and self.trova('.operatore[data-op="%s"]' % operatore).get_attribute("aria-pressed") == "true",
                 "%s: la tessera e l'operazione toccate non risultano scelte" % self.nome)
        self.tocca('.tessera[data-posto="%d"]' % seconda)
        self.aspetta(lambda: self.testo("#testo") != prima_del_passo, "la risposta dell'ospite al passo")

    def gioca(self, inizio, passi):
        """Extends the running value from the tile at inizio: it keeps that place."""
        for operatore, posto in passi:
            self.passo(inizio, operatore, posto)

    def orologio(self):
        """The seconds the page's clock shows, "1:29" → 89."""
        trovato = re.fullmatch(r"(\d+):(\d\d)", self.testo("#orologio"))
        verifica(trovato, "%s: l'orologio mostra %r" % (self.nome, self.testo("#orologio")))
        return int(trovato.group(1)) * 60 + int(trovato.group(2))

    def classifica(self):
        """The standing shown on the page: name -> points."""
        righe = {}
        for tr in self.tutti("#classifica tbody tr"):
            celle = [td.text for td in tr.find_elements("css selector", "td")]
            righe[celle[1]] = int(celle[2])
        return righe

    def errori(self):
        """What the browser logged as errors, but for a lost connection's."""
        return [voce["message"] for voce in self.guida.get_log("browser")
                if voce["level"] == "SEVERE" and "favicon.ico" not in voce["message"]
                and "WebSocket connection to" not in voce["message"]]

    def chiudi(self):
        try:
            self.guida.quit()
        except Exception:
            pass


def catena(obiettivo, valori):
    """A chain of steps close to the target, as a player would find it: a start tile, then
    (operator, tile) pairs, each extending the running value. Only the test knows this;
    the page sends the taps and the host judges them. Returns (start, steps, value)."""
    migliore = [None, None, None, None]  # distance, start, steps, value

    def cerca(valore, inizio, passi, liberi):
        distanza = abs(valore - obiettivo)
        if passi and (migliore[0] is None or distanza < migliore[0]):
            migliore[:] = [distanza, inizio, list(passi), valore]
        if migliore[0] == 0:
            return
        for posto in liberi:
            n = valori[posto]
            for op, risultato in (("+", valore + n), ("x", valore * n if n > 1 else None),
                                  ("-", valore - n if valore > n else None),
                                  (":", valore // n if n > 1 and valore % n == 0 else None)):
                if risultato is None:
                    continue
                passi.append((op, posto))
                cerca(risultato, inizio, passi, [p for p in liberi if p != posto])
                passi.pop()
                if migliore[0] == 0:
                    return

    for inizio in range(6):
        cerca(valori[inizio], inizio, [], [p for p in range(6) if p != inizio])
        if migliore[0] == 0:
            break
    return migliore[1], migliore[2], migliore[3]


def ricarica_a_meta(giocatore, turno):
    """The player makes the first step of a chain towards the target, reloads its page,
    must find itself with that step, and plays the rest of the chain."""
    inizio, passi, _ = catena(int(giocatore.testo("#obiettivo")), giocatore.tessere())
    giocatore.gioca(inizio, passi[:1])
    testo, tessere = giocatore.testo("#testo"), giocatore.tessere()
    giocatore.guida.refresh()
    giocatore.aspetta_fase("turno", turno)
    giocatore.aspetta(lambda: giocatore.testo("#testo") == testo, "il passo fatto prima di ricaricare")
    verifica(giocatore.tessere() == tessere, "dopo il ricaricamento le tessere sono %r" % giocatore.tessere())
    verifica(giocatore.nome in giocatore.testo("#chi"), "dopo il ricaricamento: %r" % giocatore.testo("#chi"))
    giocatore.gioca(inizio, passi[1:])


def inizia_turno(ospite, giocatori, turno):
    ospite.inizia(turno)
    for g in giocatori:
        g.aspetta_fase("turno", turno)
        verifica(g.testo("#obiettivo").isdigit(), "%s: nessun obiettivo" % g.nome)
        verifica(all(v is not None for v in g.tessere()), "%s: le sei tessere non ci sono" % g.nome)
        verifica(0 < g.orologio() <= ospite.secondi, "%s: l'orologio parte da %d" % (g.nome, g.orologio()))


def fine_turno(ospite, giocatori, turno):
    """After each hand-in the round ends; every page shows its results."""
    for g in giocatori:
        g.tocca("#consegna")
    ospite.turno_finito(turno)
    punti = {}
    for g in giocatori:
        g.aspetta(lambda g=g: g.fase() in ("risultati/%d" % turno, "finita/%d" % turno), "i risultati del turno")
        verifica(g.tutti("#verdetto p"), "%s: nessun verdetto" % g.nome)
        verifica(g.testo("#migliore") != "", "%s: nessuna risposta migliore" % g.nome)
        verifica(g.tutti("#passi-migliore li"), "%s: la risposta migliore senza passi" % g.nome)
        righe = {}
        for tr in g.tutti("#tabellone tbody tr"):
            celle = [td.text for td in tr.find_elements("css selector", "td")]
            righe[celle[0]] = int(celle[2])
        verifica(sorted(righe) == sorted(x.nome for x in giocatori),
                 "%s: il tabellone del turno ha %r" % (g.nome, righe))
        verifica(not punti or righe == punti, "i tabelloni delle pagine non coincidono")
        punti = righe
    return punti


def divisione_inesatta(valori):
    for i, a in enumerate(valori):
        for j, b in enumerate(valori):
            if i != j and a is not None and b and a % b != 0:
                return i, j
    return None


def partita(programma, cartella):
    ospite = OspiteDiProva(programma, cartella, turni=2, secondi=SECONDI)
    giocatori = []
    staffetta = None
    # Every other browser is another device: it reaches the host from an address of its
    # own (the host keeps 8 connections per address, and a browser holds several).
    altrove = []

    def da_altrove(sorgente):
        altrove.append(Staffetta(ospite.indirizzo, sorgente))
        return altrove[-1].indirizzo

    try:
        anna, bruno = Giocatore(ANNA), Giocatore(BRUNO)
        giocatori = [anna, bruno]
        # Bruno reaches the host through a relay the test can cut.
        staffetta = Staffetta(ospite.indirizzo)
        anna.entra(ospite.indirizzo, ospite.codice)
        bruno.entra(staffetta.indirizzo, ospite.codice)
        ospite.aspetta(r"^Entrato: Anna$")
        ospite.aspetta(r"^Entrato: <b>Bruno</b>$")
        # Names from the host are text: the markup's characters show, no element is made.
        anna.aspetta(lambda: BRUNO in [li.text for li in anna.tutti("#giocatori li")], "Bruno nella lista")
        verifica(not anna.tutti("#giocatori b"), "un nome è diventato HTML")

        # A second player with a name already taken is refused, with the host's reason.
        # Before that, a token the host never gave, left by some other match: the page
        # tries it, forgets it on the host's refusal and offers to join.
        doppione = Giocatore("anna")
        giocatori.append(doppione)
        doppione.con_gettone(da_altrove("127.0.0.4"), "0" * 32)
        doppione.aspetta(lambda: doppione.testo("#messaggio") != "", "il rifiuto del gettone sconosciuto")
        doppione.aspetta(lambda: doppione.guida.execute_script(
            "return localStorage.getItem('numerello.sfida.gettone')") is None, "il gettone dimenticato")
        verifica(doppione.fase().startswith("ingresso"), "con un gettone sconosciuto: %s" % doppione.fase())
        motivo = doppione.testo("#messaggio")
        doppione.trova("#codice").send_keys(ospite.codice)
        doppione.trova("#nome").send_keys("anna")
        doppione.tocca("#entra")
        doppione.aspetta(lambda: doppione.testo("#messaggio") not in ("", motivo), "il rifiuto del nome già preso")
        verifica(doppione.fase().startswith("ingresso"), "il nome doppio è entrato")
        doppione.chiudi()
        giocatori.remove(doppione)

        # Dario is removed by the host: his page says so and does not come back by itself;
        # asked to, it is refused and forgets the token; his name cannot come back either.
        dario = Giocatore("Dario")
        giocatori.append(dario)
        dario.entra(da_altrove("127.0.0.5"), ospite.codice)
        ospite.aspetta(r"^Entrato: Dario$")
        ospite.comanda("togli Dario")
        ospite.aspetta(r"^Tolto: Dario$")
        dario.aspetta(lambda: dario.fase().startswith("chiuso/") and dario.trova("#rientra").is_displayed(),
                      "l'avviso di chi è tolto")
        motivo = dario.testo("#messaggio")
        verifica(motivo != "", "chi è tolto non sa perché")
        dario.tocca("#rientra")
        dario.aspetta(lambda: dario.testo("#messaggio") not in ("", motivo), "il rifiuto del gettone tolto")
        verifica(dario.guida.execute_script("return localStorage.getItem('numerello.sfida.gettone')") is None,
                 "la pagina di chi è tolto tiene il gettone")
        motivo = dario.testo("#messaggio")
        dario.tocca("#entra")
        dario.aspetta(lambda: dario.testo("#messaggio") not in ("", motivo), "il rifiuto del nome tolto")
        verifica(dario.fase().startswith("ingresso/"), "chi è tolto è rientrato col suo nome")
        dario.chiudi()
        giocatori.remove(dario)
        anna.aspetta(lambda: "Dario" not in [li.text for li in anna.tutti("#giocatori li")], "Dario fuori dalla lista")

        totali = {ANNA: 0, BRUNO: 0}
        # First round: Anna plays a chain near the target, Bruno one step; a step the host
        # refuses (a division with a remainder) shows its reason and changes nothing.
        inizia_turno(ospite, [anna, bruno], 1)
        inizio, passi, _ = catena(int(anna.testo("#obiettivo")), anna.tessere())
        anna.gioca(inizio, passi)
        coppia = divisione_inesatta(bruno.tessere())
        if coppia is not None:
            tessere = bruno.tessere()
            bruno.tocca('.tessera[data-posto="%d"]' % coppia[0])
            bruno.tocca('.operatore[data-op=":"]')
            bruno.tocca('.tessera[data-posto="%d"]' % coppia[1])
            bruno.aspetta(lambda: bruno.testo("#messaggio") != "", "il rifiuto del passo")
            verifica(bruno.tessere() == tessere, "un passo rifiutato ha cambiato le tessere")
        bruno.passo(0, "+", 1)
        verifica(bruno.tessere().count(None) == 1, "dopo un passo le tessere sono %r" % bruno.tessere())
        for nome, punti in fine_turno(ospite, [anna, bruno], 1).items():
            totali[nome] += punti
        verifica(totali[ANNA] > 0, "Anna non ha fatto punti nel turno 1: la prova non direbbe nulla")
        verifica(anna.classifica() == totali, "classifica dopo il turno 1: %r" % anna.classifica())

        # Anna's token opened in another browser takes her there; the first page is told so,
        # does not take her back by itself (the two would take turns for ever), and takes
        # her back when asked with "Rientra".
        gettone = anna.guida.execute_script("return localStorage.getItem('numerello.sfida.gettone')")
        verifica(bool(gettone), "nessun gettone conservato da Anna")
        copia = Giocatore(ANNA + " (copia)")
        giocatori.append(copia)
        copia.con_gettone(da_altrove("127.0.0.3"), gettone)
        copia.aspetta(lambda: copia.fase() == "risultati/1" and ANNA in copia.testo("#chi"), "Anna nella copia")
        anna.aspetta(lambda: anna.fase().startswith("chiuso/") and anna.trova("#rientra").is_displayed(),
                     "la pagina lasciata")
        verifica(anna.testo("#messaggio") != "", "la pagina lasciata non dice perché")
        time.sleep(1.5)
        verifica(copia.fase() == "risultati/1", "la pagina lasciata si è ripresa Anna da sola")
        anna.tocca("#rientra")
        anna.aspetta(lambda: anna.fase() == "risultati/1", "Anna di nuovo nella prima pagina")
        copia.aspetta(lambda: copia.fase().startswith("chiuso/"), "la copia lasciata")
        copia.chiudi()
        giocatori.remove(copia)
        verifica(anna.classifica() == totali, "classifica dopo il cambio di pagina: %r" % anna.classifica())

        # Second round: Anna reloads between two steps and comes back as herself, with her
        # step and her points; then she finishes her chain.
        inizia_turno(ospite, [anna, bruno], 2)
        # Carla comes in late: she sees the round, cannot play it, and is in the standing.
        carla = Giocatore(CARLA)
        # Her phone asks for no motion: her place is said without the burst.
        carla.guida.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                    {"features": [{"name": "prefers-reduced-motion", "value": "reduce"}]})
        giocatori.append(carla)
        carla.entra(da_altrove("127.0.0.6"), ospite.codice)
        ospite.aspetta(r"^Entrato: Carla$")
        carla.aspetta_fase("turno", 2)
        verifica(carla.trova("#avviso-turno").is_displayed(), "Carla non sa che gioca dal prossimo turno")
        verifica(not any(b.is_enabled() for b in carla.tutti(".tessera, .operatore, #consegna")),
                 "Carla può giocare un turno iniziato prima di lei")
        totali[CARLA] = 0
        ricarica_a_meta(anna, 2)
        verifica(anna.orologio() < SECONDI, "l'orologio di Anna non è andato avanti")
        # Bruno loses the connection after his step; the page tries again, more than once
        # while the way is closed, comes back with its token and finds its step.
        bruno.passo(2, "+", 3)
        testo, tessere = bruno.testo("#testo"), bruno.tessere()
        staffetta.taglia(1.5)
        bruno.aspetta(lambda: bruno.testo("#collegamento") != "", "l'avviso della connessione persa")
        bruno.aspetta(lambda: not bruno.trova("#collegamento").is_displayed(), "il ritorno della connessione")
        bruno.aspetta(lambda: bruno.testo("#testo") == testo, "il passo fatto prima di perdere la connessione")
        verifica(bruno.tessere() == tessere and bruno.fase() == "turno/2",
                 "dopo la connessione ripresa: %s %r" % (bruno.fase(), bruno.tessere()))
        for nome, punti in fine_turno(ospite, [anna, bruno], 2).items():
            totali[nome] += punti

        carla.aspetta_fase("finita", 2)
        verifica(carla.testo("#verdetto") == "Non hai giocato questo turno.",
                 "il verdetto di chi non ha giocato: %r" % carla.testo("#verdetto"))
        for g in (anna, bruno, carla):
            g.aspetta_fase("finita", 2)
            verifica(g.testo("#titolo-classifica") == "Classifica finale", "%s: nessuna classifica finale" % g.nome)
            verifica(g.classifica() == totali, "%s: classifica finale %r, i turni dicono %r"
                     % (g.nome, g.classifica(), totali))
            posti = {}
            for tr in g.tutti("#classifica tbody tr"):
                celle = [td.text for td in tr.find_elements("css selector", "td")]
                posti[celle[1]] = int(celle[0])
            fine_in_vista(g, posti)

        for g in (anna, bruno, carla):
            errori = g.errori()
            verifica(not errori, "%s: errori nella pagina: %r" % (g.nome, errori))

        fine_sfida(ospite, totali)
    finally:
        for g in giocatori:
            g.chiudi()
        if staffetta:
            staffetta.chiudi()
        for s in altrove:
            s.chiudi()
        ospite.chiudi()


def fine_sfida(ospite, totali):
    """The host's final ranking holds the same names and points as the pages; the host
    ends cleanly; its record holds the match."""
    ospite.aspetta(r"^Classifica finale:$")
    righe = ospite.seguenti(len(totali))
    for nome, punti in totali.items():
        verifica(any(re.match(r"^\d+\. %s\D+%d punt" % (re.escape(nome), punti), r) for r in righe),
                 "la classifica dell'ospite %r non ha %s con %d punti" % (righe, nome, punti))
    # What the host logged goes into the test's output, where a sanitizer's report is looked for.
    stato = ospite.chiudi()
    print("Avvisi dell'ospite:\n" + "\n".join(ospite.avvisi()))
    verifica(stato == 0, "l'ospite è finito con lo stato %r" % stato)
    controlla_registro(ospite.registro, ospite.codice, totali)
    print("Classifica finale dell'ospite:\n" + "\n".join(righe))


def fine_in_vista(g, posti, tempo=r"\d+,\d s"):
    """At the end, the final standing first and in sight on the phone's screen, the round's
    details after it; the player's own place said and celebrated once (no motion where
    the phone asks for none); every time as the host writes it."""
    cima = g.guida.execute_script(
        "const p = document.getElementById('punteggi').getBoundingClientRect();"
        "const r = document.getElementById('risultati').getBoundingClientRect();"
        "return [p.top, r.top, window.innerHeight];")
    verifica(cima[0] < cima[1] and cima[0] < cima[2] / 2,
             "%s: la classifica finale non è in cima (%r)" % (g.nome, cima))
    festa = g.testo("#festa")
    atteso = "Hai vinto!" if posti[g.nome] == 1 else "%d° posto su %d" % (posti[g.nome], len(posti))
    verifica(festa == atteso, "%s: la festa dice %r, non %r" % (g.nome, festa, atteso))
    animazione = g.guida.execute_script(
        "return getComputedStyle(document.getElementById('festa')).animationName")
    ridotto = g.guida.execute_script("return matchMedia('(prefers-reduced-motion: reduce)').matches")
    verifica((animazione == "none") == ridotto,
             "%s: animazione %r con movimento ridotto %r" % (g.nome, animazione, ridotto))
    for td in g.tutti("#classifica tbody td:nth-child(4)") + g.tutti("#tabellone tbody td:nth-child(4)"):
        verifica(re.fullmatch(tempo, td.text), "%s: il tempo %r non è scritto come dall'ospite" % (g.nome, td.text))


def partita_programma(programma, cartella):
    """The match against the real program, as a room plays it: Anna and Bruno join from
    their browsers, the host starts each round from its window; in the second round Anna
    reloads her page between two steps and comes back with her step and her points."""
    ospite = OspiteProgramma(programma, cartella, turni=2)
    giocatori = []
    # Bruno's browser is another device: it reaches the host from an address of its own.
    staffetta = Staffetta(ospite.indirizzo, "127.0.0.2")
    try:
        anna, bruno = Giocatore(ANNA), Giocatore(BRUNO)
        giocatori = [anna, bruno]
        anna.entra(ospite.indirizzo, ospite.codice)
        bruno.entra(staffetta.indirizzo, ospite.codice)
        for g in giocatori:
            g.aspetta(lambda g=g: {ANNA, BRUNO} <= {li.text for li in g.tutti("#giocatori li")},
                      "i due giocatori nella lista")
        verifica(not anna.tutti("#giocatori b"), "un nome è diventato HTML")

        totali = {ANNA: 0, BRUNO: 0}
        inizia_turno(ospite, giocatori, 1)
        inizio, passi, _ = catena(int(anna.testo("#obiettivo")), anna.tessere())
        anna.gioca(inizio, passi)
        bruno.passo(0, "+", 1)
        for nome, punti in fine_turno(ospite, giocatori, 1).items():
            totali[nome] += punti
        verifica(totali[ANNA] > 0, "Anna non ha fatto punti nel turno 1: la prova non direbbe nulla")
        for g in giocatori:
            verifica(g.classifica() == totali, "%s: classifica dopo il turno 1: %r" % (g.nome, g.classifica()))

        inizia_turno(ospite, giocatori, 2)
        ricarica_a_meta(anna, 2)
        bruno.passo(2, "+", 3)
        for nome, punti in fine_turno(ospite, giocatori, 2).items():
            totali[nome] += punti

        # Anna's points of the first round are still hers: every page, the host and its
        # record add up both rounds.
        for g in giocatori:
            g.aspetta_fase("finita", 2)
            verifica(g.testo("#titolo-classifica") == "Classifica finale", "%s: nessuna classifica finale" % g.nome)
            verifica(g.classifica() == totali, "%s: classifica finale %r, i turni dicono %r"
                     % (g.nome, g.classifica(), totali))
            errori = g.errori()
            verifica(not errori, "%s: errori nella pagina: %r" % (g.nome, errori))
        fine_sfida(ospite, totali)
    except Fallito:
        ospite.fotografa()
        raise
    finally:
        for g in giocatori:
            g.chiudi()
        staffetta.chiudi()
        ospite.chiudi()


def controlla_registro(cartella, codice, totali):
    """The match in the host's record: complete, both rounds, both players, their points."""
    percorso = os.path.join(cartella, "risultati.sqlite")
    verifica(os.path.exists(percorso), "l'ospite non ha scritto il registro %s" % percorso)
    with sqlite3.connect("file:%s?mode=ro" % percorso, uri=True) as db:
        sfide = db.execute("SELECT id, turni, completa FROM sfide WHERE codice = ?", (codice,)).fetchall()
        verifica(len(sfide) == 1, "il registro ha %d sfide col codice %s" % (len(sfide), codice))
        sfida, turni, completa = sfide[0]
        verifica((turni, completa) == (2, 1), "la sfida registrata: turni %r, completa %r" % (turni, completa))
        risposte = db.execute("SELECT turno, nome, punti FROM risposte_sfida WHERE sfida = ? ORDER BY turno, nome",
                              (sfida,)).fetchall()
        verifica(sorted((t, n) for t, n, _ in risposte) == sorted((t, n) for t in (1, 2) for n in (ANNA, BRUNO)),
                 "le risposte registrate: %r" % risposte)
        for nome, punti in totali.items():
            verifica(sum(p for _, n, p in risposte if n == nome) == punti,
                     "il registro dà a %s punti diversi: %r" % (nome, risposte))
        posti = dict(db.execute("SELECT nome, punti FROM posti_sfida WHERE sfida = ?", (sfida,)).fetchall())
        verifica(posti == totali, "la classifica registrata: %r" % posti)


def schermata(programma, cartella, destinazione):
    """The phone's page during a round, two steps made and the third being chosen, at
    390×844 and twice the density; the same draw every time."""
    ospite = OspiteDiProva(programma, cartella, turni=5, secondi=90, seme=2024)
    g = None
    try:
        g = Giocatore("Giulia", browser(390, 844, 2))
        g.entra(ospite.indirizzo, ospite.codice)
        ospite.inizia(1)
        g.aspetta_fase("turno", 1)
        inizio, passi, _ = catena(int(g.testo("#obiettivo")), g.tessere())
        g.gioca(inizio, passi[:2])
        if len(passi) > 2:
            g.tocca('.operatore[data-op="%s"]' % passi[2][0])
        time.sleep(1.2)
        g.guida.save_screenshot(destinazione)
        print("Schermata: " + destinazione)
    finally:
        if g:
            g.chiudi()
        ospite.chiudi()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("ospite")
    parser.add_argument("cartella")
    parser.add_argument("--schermata")
    parser.add_argument("--programma", action="store_true")
    argomenti = parser.parse_args()

    mancanti = [p for p in (CHROMIUM, CHROMEDRIVER) if not os.access(p, os.X_OK)]
    if mancanti:
        print("SALTATO: manca %s (pacchetti chromium e chromium-driver)" % " e ".join(mancanti))
        return SALTATO
    durata = DURATA_MASSIMA
    if argomenti.programma:
        if not shutil.which("Xvfb"):
            print("SALTATO: manca Xvfb (pacchetto xvfb)")
            return SALTATO
        mancanti = [c for c in ("openbox", "xdotool", "xprop") if not shutil.which(c)]
        if mancanti:
            print("Manca %s: lo installa ./scripts/dipendenze.sh" % " e ".join(mancanti), file=sys.stderr)
            return 1
        durata = DURATA_PROGRAMMA

    def scaduto(*_):
        raise Fallito("il test ha superato %d s" % durata)

    signal.signal(signal.SIGALRM, scaduto)
    signal.alarm(durata)
    os.makedirs(argomenti.cartella, exist_ok=True)
    lavoro = tempfile.mkdtemp(prefix="sfida-", dir=argomenti.cartella)
    try:
        if argomenti.programma:
            partita_programma(argomenti.ospite, lavoro)
        elif argomenti.schermata:
            schermata(argomenti.ospite, lavoro, os.path.abspath(argomenti.schermata))
        else:
            partita(argomenti.ospite, lavoro)
    except Fallito as errore:
        print("FALLITO: %s" % errore, file=sys.stderr)
        log = os.path.join(lavoro, "ospite.log")
        if os.path.exists(log):
            with open(log, encoding="utf-8") as f:
                print("--- ospite.log ---\n" + f.read()[-4000:], file=sys.stderr)
        return 1
    print("OK: la sfida nel browser è andata come doveva")
    shutil.rmtree(lavoro, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
