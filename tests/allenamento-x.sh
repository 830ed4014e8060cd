#!/bin/bash
# The trainer in the real program on private virtual X servers with a window manager
# (openbox), as a player would. On a 1920 × 1080 screen: the board's tests, where full
# screen is the window manager's; then a round played on the tiles with the keys printed
# on them and handed in, after Esc closed the answer's context menu and nothing else;
# Ctrl+N during the next round asks, "Continua a giocare" keeps it, "Abbandona" stores it
# as abandoned; F11 fills the screen and gives the window back its size. The board's
# tests again on a 3840 × 2160 screen at twice the scale. On a 1366 × 768 and a
# 1280 × 720 screen: a round played to its end, the whole window, frame included, on
# the screen.
#
#   allenamento-x.sh PROGRAMMA PROVE_FINESTRA CARTELLA
#
# PROVE_FINESTRA is the window test binary; CARTELLA receives the screenshots and the
# logs of the run, a folder for each screen, and is emptied first.
set -uo pipefail

if [ $# -ne 3 ]; then
    echo "uso: $0 PROGRAMMA PROVE_FINESTRA CARTELLA" >&2
    exit 2
fi
programma=$1
prove=$2
cartella=$3

for comando in Xvfb openbox xdotool xwininfo xprop import convert timeout sqlite3; do
    if ! command -v "$comando" >/dev/null 2>&1; then
        echo "Manca $comando: lo installa ./scripts/dipendenze.sh" >&2
        exit 1
    fi
done
[ -x "$programma" ] || { echo "Programma non eseguibile: $programma" >&2; exit 1; }
[ -x "$prove" ] || { echo "Prove non eseguibili: $prove" >&2; exit 1; }

rm -rf "$cartella"
mkdir -p "$cartella"
cartella=$(cd "$cartella" && pwd)

gioco=""
gestore=""
esito=1
qui=$cartella  # the current screen's folder
quadro=""      # the fingerprint of the last picture of the window

# shellcheck source=tests/x-comune.sh
. "$(dirname "${BASH_SOURCE[0]}")/x-comune.sh"

spegni() {  # the program, the window manager and the server of the current screen
    ferma "$gioco"
    ferma "$gestore"
    ferma "$xvfb"
    gioco="" gestore="" xvfb=""
}

chiudi() {
    if [ "$esito" -ne 0 ] && [ -n "$xvfb" ] && kill -0 "$xvfb" 2>/dev/null; then
        timeout 10 import -window root "$qui/fallimento.png" 2>/dev/null
    fi
    spegni
    if [ "$esito" -ne 0 ]; then
        [ -s "$qui/numerello.log" ] && { echo "Uscita del programma:" >&2; tail -n 40 "$qui/numerello.log" >&2; }
        echo "Schermate e log in $qui" >&2
    fi
}
trap chiudi EXIT
trap 'exit 1' INT TERM HUP

# In a sanitized build: libxkbcommon-x11, which only the X platform loads, passes strndup
# an atom name with no final NUL, which strndup allows but strict_string_checks reports.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0"

fallisci() {
    echo "FALLITO: $*" >&2
    esito=1
    exit 1
}

# A screen of its own, with its window manager and a desktop, record and settings of its
# own, in a folder named after it: whatever ran on the screen before is ended.
schermo() {  # WxH
    spegni
    qui=$cartella/$1
    mkdir -p "$qui"
    avvia_xvfb "$qui" "$1x24"
    desktop_pulito "$qui"
    openbox --sm-disable >"$qui/openbox.log" 2>&1 &
    gestore=$!
    pronto() { timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    aspetta 20 pronto || fallisci "openbox non è partito (openbox.log)"
    registro="$XDG_DATA_HOME/numerello/numerello/risultati.sqlite"
}

# The board's own tests, on a real server whose window manager makes full screen; the
# full-screen one reads the board as a room does once the screen is a projector's.
prove_della_tavola() {
    "$prove" --gtest_filter='Scala.*' >"$qui/prove-scala.log" 2>&1 || {
        tail -n 40 "$qui/prove-scala.log" >&2
        fallisci "le prove della tavola sul server X $DISPLAY"
    }
    grep -q '^\[       OK \] Scala.NoTwoControlsOverlapInFullScreen' "$qui/prove-scala.log" ||
        fallisci "a tutto schermo la prova delle sovrapposizioni non è stata fatta ($qui/prove-scala.log)"
}

# The trainer on the example round, its clock running, once it is painted.
apri() {
    "$programma" --allenamento 813 75 2 6 3 8 100 >>"$qui/numerello.log" 2>&1 &
    gioco=$!
    allenamento() { W=$(timeout 5 xdotool search --onlyvisible --name '^Allenamento' 2>/dev/null | head -n 1) && [ -n "$W" ]; }
    aspetta 20 allenamento || non_comparsa Allenamento
    dipinta() { verde_dipinto "$qui/ultima.png"; }
    aspetta 20 dipinta || fallisci "l'allenamento non è stato dipinto"
}

geometria() {  # "x y w h" of the window's client area
    timeout 5 xwininfo -id "$W" | awk '/Absolute upper-left X:/ {x = $NF} /Absolute upper-left Y:/ {y = $NF}
                                       /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}

# "x y w h" of the window with the window manager's frame: its ancestor just under the root.
cornice() {
    local finestra=$W genitore radice
    radice=$(timeout 5 xwininfo -root | awk '/Window id:/ {print $4}')
    while genitore=$(timeout 5 xwininfo -children -id "$finestra" | awk '/Parent window id:/ {print $4}') &&
          [ -n "$genitore" ] && [ "$genitore" != "$radice" ]; do
        finestra=$genitore
    done
    timeout 5 xwininfo -id "$finestra" |
        awk '/Absolute upper-left X:/ {x = $NF} /Absolute upper-left Y:/ {y = $NF} /^ *Width:/ {w = $NF}
             /^ *Height:/ {h = $NF} /Border width:/ {b = $NF} END {print x - b, y - b, w + 2 * b, h + 2 * b}'
}

scatta() { timeout 10 import -window root "$qui/$1.png" || fallisci "schermata $1 non riuscita"; }
finestre() { timeout 5 xdotool search --onlyvisible --pid "$gioco" 2>/dev/null | wc -l; }
righe() { sqlite3 -separator '|' "$registro" "$1" 2>/dev/null; }
fuoco() { timeout 5 xdotool windowfocus --sync "$W" || fallisci "fuoco all'allenamento"; }

# The example round on the tiles, with the keys printed on them: under the game's rules
# 100 + 2, x 8, - 3 reaches 813; Enter hands it in, and the record has it. The keys queue
# in order on the server, so the last of them is served before Enter.
gioca() {
    fuoco
    timeout 10 xdotool key --delay 80 ctrl+6 ctrl+plus ctrl+2 ctrl+asterisk ctrl+5 ctrl+minus ctrl+4 ||
        fallisci "i tasti delle tessere"
    sleep 0.3  # time to draw them, for the picture alone: the record is what tells
    scatta 2-tessere
    timeout 5 xdotool key Return || fallisci "Invio"
    consegnata() { [ "$(righe 'SELECT count(*) FROM partite;')" = 1 ]; }
    aspetta 20 consegnata || fallisci "la partita giocata con le tessere non è nel registro"
    # Stored as the typed round is (tests/finestra-x.sh), but for the brackets the tiles write.
    riga=$(righe 'SELECT esito, regole, secondi, obiettivo, numeri, risposta, valore, punti, distanza_migliore, migliore FROM partite;')
    atteso='consegnata|sinistra|30|813|75 2 6 3 8 100|(100 + 2) x 8 - 3|813|10|0|/2/3/8/100/ > (100 + 2) x 8 - 3 = 813'
    [ "$riga" = "$atteso" ] || fallisci "la partita con le tessere nel registro: \"$riga\", attesa \"$atteso\""
}

# A picture of the window, as a fingerprint.
immagine() { timeout 10 import -window "$W" "$qui/ultima.png" && timeout 10 convert "$qui/ultima.png" rgb:- | md5sum; }
# A round over is still, with no clock and no caret: two pictures in a row the same.
quieta() {
    local ora
    ora=$(immagine) || return 1
    [ "$ora" = "$quadro" ] && return 0
    quadro=$ora
    return 1
}

# --- 1920 × 1080 ---
schermo 1920x1080
prove_della_tavola
apri

# The answer has the focus: the menu key opens its context menu, Esc closes only the menu.
fuoco
prima=$(finestre)
timeout 5 xdotool key Menu || fallisci "tasto del menu"
aperto() { [ "$(finestre)" -gt "$prima" ]; }
aspetta 10 aperto || fallisci "il tasto del menu non ha aperto il menu della risposta"
scatta 1-menu
timeout 5 xdotool key Escape || fallisci "Esc nel menu"
chiuso() { [ "$(finestre)" -eq "$prima" ]; }
aspetta 10 chiuso || fallisci "Esc non ha chiuso il menu della risposta"
# Had Esc reached the round too, it would ask to abandon it, and the keys below would
# go to that question: the record would not have the round handed in.
gioca
scatta 3-consegnata

# Ctrl+N after a round over starts the next at once; during it, it asks first.
domanda() {
    D=$(timeout 5 xdotool search --onlyvisible --name '^Allenamento' 2>/dev/null | grep -vx "$W" | head -n 1) && [ -n "$D" ]
}
chiedi() {
    fuoco
    timeout 5 xdotool key ctrl+n || fallisci "Ctrl+N"
    aspetta 10 domanda || fallisci "Ctrl+N durante la partita non ha chiesto niente"
    timeout 5 xdotool windowfocus --sync "$D" || fallisci "fuoco alla domanda"
}
quadro=""
aspetta 10 quieta || fallisci "a partita finita l'allenamento cambia ancora"
fuoco
timeout 5 xdotool key ctrl+n || fallisci "Ctrl+N"
iniziata() { [ "$(immagine)" != "$quadro" ]; }
aspetta 10 iniziata || fallisci "Ctrl+N a partita finita non ha iniziato la prossima"
! domanda || fallisci "Ctrl+N a partita finita ha chiesto di abbandonare"
# Only a round on asks: this proves the one above started.
chiedi
scatta 4-domanda
timeout 5 xdotool key alt+c || fallisci "Continua a giocare"
sparita() { ! domanda; }
aspetta 10 sparita || fallisci "la domanda non si è chiusa con «Continua a giocare»"
sleep 0.5
[ "$(righe 'SELECT count(*) FROM partite;')" = 1 ] || fallisci "«Continua a giocare» ha registrato la partita"
chiedi
timeout 5 xdotool key alt+a || fallisci "Abbandona"
arresa() { [ "$(righe "SELECT esito, risposta, punti FROM partite WHERE id = (SELECT max(id) FROM partite);")" = 'arresa||0' ]; }
aspetta 10 arresa || fallisci "abbandonata con Ctrl+N, la partita non è nel registro come arresa: $(righe 'SELECT esito, risposta, punti FROM partite;' | tr '\n' ' ')"

# F11 asks the window manager for the whole screen, and F11 again for the size it had.
read -r _ _ larga alta <<<"$(geometria)"
# The window opens at most of the screen, where the digits are nearly that tall already:
# full screen is told by digits taller than these, on a picture of the window alone.
finestra() { timeout 10 import -window "$W" "$qui/$1.png" || fallisci "immagine $1 non riuscita"; }
finestra 5-finestra
piccole=$(cifre_obiettivo "$qui/5-finestra.png") || fallisci "le cifre dell'obiettivo non si misurano (5-finestra.png)"
fuoco
timeout 5 xdotool key F11 || fallisci "F11"
intero() { [ "$(geometria)" = "0 0 1920 1080" ]; }
aspetta 10 intero || fallisci "F11: la finestra occupa $(geometria), non lo schermo 0 0 1920 1080"
# Once drawn at that size, the target's digits are a tenth of the screen's height.
grande() { finestra 6-schermo-intero && altezza=$(cifre_obiettivo "$qui/6-schermo-intero.png") &&
           [ "$altezza" -gt "$piccole" ] && [ "$(( altezza * 10 ))" -ge 1080 ]; }
aspetta 10 grande || fallisci "a tutto schermo le cifre dell'obiettivo sono alte ${altezza:-?} pixel" \
                             "($piccole in finestra): non più grandi, o meno di un decimo di 1080"
timeout 5 xdotool key F11 || fallisci "F11 di nuovo"
tornata() { read -r _ _ l a <<<"$(geometria)"; [ "$l $a" = "$larga $alta" ]; }
aspetta 10 tornata || fallisci "dopo F11 di nuovo la finestra è $(geometria), era $larga x $alta"
rm -f "$qui/ultima.png"

# --- 3840 × 2160 at twice the scale: a projector's screen as a high-density desktop gives it ---
schermo 3840x2160
export QT_SCALE_FACTOR=2
prove_della_tavola
unset QT_SCALE_FACTOR

# --- Small laptop screens: the window, frame and all, on the screen through a whole round ---
dentro() {  # screen width, height, when
    local x y l a
    read -r x y l a <<<"$(cornice)"
    [ -n "$a" ] || fallisci "la cornice dell'allenamento non si legge"
    (( x >= 0 && y >= 0 && x + l <= $1 && y + a <= $2 )) ||
        fallisci "con la cornice l'allenamento occupa ${l}x${a} in $x,$y: esce dallo schermo ${1}x$2 ($3)"
}
declare -A dimensioni
for piccolo in 1366x768 1280x720; do
    schermo "$piccolo"
    apri
    dentro "${piccolo%x*}" "${piccolo#*x}" "all'apertura"
    gioca
    # The verdict may ask for more room than the round did: measured once it is drawn.
    quadro=""
    aspetta 10 quieta || fallisci "a partita finita l'allenamento cambia ancora"
    scatta 3-consegnata
    dentro "${piccolo%x*}" "${piccolo#*x}" "a partita finita"
    read -r _ _ l a <<<"$(geometria)"
    dimensioni[$piccolo]="${l}x$a"
    rm -f "$qui/ultima.png"
done

esito=0
echo "Allenamento con openbox: partita con le tessere registrata, Esc nel menu innocuo," \
     "Ctrl+N chiede e registra l'abbandono, F11 a tutto schermo (cifre alte $altezza pixel, $piccole in finestra) e ritorno;" \
     "prove della tavola a 1920x1080 e a 3840x2160 in scala 2; sullo schermo, cornice compresa," \
     "a 1366x768 (allenamento ${dimensioni[1366x768]}) e a 1280x720 (${dimensioni[1280x720]});" \
     "schermate in $cartella"
