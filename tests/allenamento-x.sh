#!/bin/bash
# The trainer in the real program on a private virtual X server with a window manager
# (openbox), as a player would: the board's tests on the real server, where full screen
# is the window manager's; then a round played by clicking tiles and operators and handed
# in, after Esc closed the answer's context menu and nothing else; Ctrl+N during the next
# round asks, "Continua a giocare" keeps it, "Abbandona" stores it as abandoned; F11
# fills the screen and gives the window back its size.
#
#   allenamento-x.sh PROGRAMMA PROVE_FINESTRA CARTELLA
#
# PROVE_FINESTRA is the window test binary; CARTELLA receives the screenshots and the
# logs of the run, and is emptied first.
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

# shellcheck source=tests/x-comune.sh
. "$(dirname "${BASH_SOURCE[0]}")/x-comune.sh"

chiudi() {
    if [ "$esito" -ne 0 ] && [ -n "$xvfb" ] && kill -0 "$xvfb" 2>/dev/null; then
        timeout 10 import -window root "$cartella/fallimento.png" 2>/dev/null
    fi
    ferma "$gioco"
    ferma "$gestore"
    ferma "$xvfb"
    if [ "$esito" -ne 0 ]; then
        [ -s "$cartella/numerello.log" ] && { echo "Uscita del programma:" >&2; tail -n 40 "$cartella/numerello.log" >&2; }
        echo "Schermate e log in $cartella" >&2
    fi
}
trap chiudi EXIT
trap 'exit 1' INT TERM HUP

fallisci() {
    echo "FALLITO: $*" >&2
    esito=1
    exit 1
}

avvia_xvfb "$cartella" 1920x1080x24
desktop_pulito "$cartella"
# In a sanitized build: libxkbcommon-x11, which only the X platform loads, passes strndup
# an atom name with no final NUL, which strndup allows but strict_string_checks reports.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0"

openbox --sm-disable >"$cartella/openbox.log" 2>&1 &
gestore=$!
pronto() { timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
aspetta 20 pronto || fallisci "openbox non è partito (openbox.log)"

# The board's own tests, on a real server whose window manager makes full screen.
"$prove" --gtest_filter='Scala.*' >"$cartella/prove-scala.log" 2>&1 || {
    tail -n 40 "$cartella/prove-scala.log" >&2
    fallisci "le prove della tavola sul server X"
}
grep -q '^\[       OK \] Scala.NoTwoControlsOverlapInFullScreen' "$cartella/prove-scala.log" ||
    fallisci "a tutto schermo la prova delle sovrapposizioni non è stata fatta (prove-scala.log)"

"$programma" --allenamento 813 75 2 6 3 8 100 >>"$cartella/numerello.log" 2>&1 &
gioco=$!
allenamento() { W=$(timeout 5 xdotool search --onlyvisible --name '^Allenamento' 2>/dev/null | head -n 1) && [ -n "$W" ]; }
aspetta 20 allenamento || fallisci "la finestra \"Allenamento\" non è comparsa"
geometria() {  # "x y w h" of the window's client area
    timeout 5 xwininfo -id "$W" | awk '/Absolute upper-left X:/ {x = $NF} /Absolute upper-left Y:/ {y = $NF}
                                       /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}
read -r X Y larga alta <<<"$(geometria)"
S=1
dipinta() {
    timeout 10 import -window "$W" "$cartella/ultima.png" &&
        [ "$(timeout 10 convert "$cartella/ultima.png" -fill black +opaque 'rgb(0,128,0)' -fill white \
               -opaque 'rgb(0,128,0)' -format '%[fx:mean>0.02]' info:)" = 1 ]
}
aspetta 20 dipinta || fallisci "l'allenamento non è stato dipinto"

# Everything under the board, where tiles, answer and result change.
sotto() { timeout 10 import -window "$W" "$cartella/ultima.png" &&
          timeout 10 convert "$cartella/ultima.png" -gravity South -crop 100%x70%+0+0 +repage rgb:- | md5sum; }
clic() {  # x y: a client point of the trainer, then wait for what is under the board to change
    local prima
    prima=$(sotto)
    timeout 5 xdotool mousemove --window "$W" "$1" "$2" click 1 || fallisci "clic su $1,$2"
    cambiato() { [ "$(sotto)" != "$prima" ]; }
    aspetta 10 cambiato || fallisci "il clic su $1,$2 non ha cambiato l'allenamento"
}
finestre() { timeout 5 xdotool search --onlyvisible --pid "$gioco" 2>/dev/null | wc -l; }
registro="$XDG_DATA_HOME/numerello/numerello/risultati.sqlite"
righe() { sqlite3 -separator '|' "$registro" "$1" 2>/dev/null; }

# The answer has the focus: the menu key opens its context menu, Esc closes only the menu.
timeout 5 xdotool windowfocus --sync "$W" || fallisci "fuoco all'allenamento"
prima=$(finestre)
timeout 5 xdotool key Menu || fallisci "tasto del menu"
aperto() { [ "$(finestre)" -gt "$prima" ]; }
aspetta 10 aperto || fallisci "il tasto del menu non ha aperto il menu della risposta"
scatta() { timeout 10 import -window root "$cartella/$1.png" || fallisci "schermata $1 non riuscita"; }
scatta 1-menu
timeout 5 xdotool key Escape || fallisci "Esc nel menu"
chiuso() { [ "$(finestre)" -eq "$prima" ]; }
aspetta 10 chiuso || fallisci "Esc non ha chiuso il menu della risposta"

# The tiles and the operators, where the window opens: six tiles sharing its width under
# the clock bar, the four operators under them, "Consegna" further down. Under the game's
# rules, 100 + 2, x 8, - 3 reaches 813.
tessera() { echo $(( 11 + (larga - 16) * (2 * $1 - 1) / 12 - 3 )) 297; }
operatore() { echo $(( 51 + 86 * ($1 - 1) )) 340; }
# shellcheck disable=SC2046  # a point is two words
{
    clic $(tessera 6); clic $(operatore 1); clic $(tessera 2); clic $(operatore 3)
    clic $(tessera 5); clic $(operatore 2); clic $(tessera 4)
}
scatta 2-tessere
timeout 5 xdotool mousemove --window "$W" 51 520 click 1 || fallisci "clic su Consegna"
consegnata() { [ "$(righe 'SELECT count(*) FROM partite;')" = 1 ]; }
aspetta 20 consegnata || fallisci "la partita giocata con le tessere non è nel registro"
scatta 3-consegnata
# Stored as the typed round is (tests/finestra-x.sh), but for the brackets the tiles write.
riga=$(righe 'SELECT esito, regole, secondi, obiettivo, numeri, risposta, valore, punti, distanza_migliore, migliore FROM partite;')
atteso='consegnata|sinistra|30|813|75 2 6 3 8 100|(100 + 2) x 8 - 3|813|10|0|/2/3/8/100/ > (100 + 2) x 8 - 3 = 813'
[ "$riga" = "$atteso" ] || fallisci "la partita con le tessere nel registro: \"$riga\", attesa \"$atteso\""

# Ctrl+N after a round over starts the next at once; during it, it asks first.
domanda() {
    D=$(timeout 5 xdotool search --onlyvisible --name '^Allenamento' 2>/dev/null | grep -vx "$W" | head -n 1) && [ -n "$D" ]
}
chiedi() {
    timeout 5 xdotool windowfocus --sync "$W" || fallisci "fuoco all'allenamento"
    timeout 5 xdotool key ctrl+n || fallisci "Ctrl+N"
    aspetta 10 domanda || fallisci "Ctrl+N durante la partita non ha chiesto niente"
    timeout 5 xdotool windowfocus --sync "$D" || fallisci "fuoco alla domanda"
}
nuova=$(sotto)
timeout 5 xdotool windowfocus --sync "$W" || fallisci "fuoco all'allenamento"
timeout 5 xdotool key ctrl+n || fallisci "Ctrl+N"
iniziata() { [ "$(sotto)" != "$nuova" ]; }
aspetta 10 iniziata || fallisci "Ctrl+N a partita finita non ha iniziato la prossima"
! domanda || fallisci "Ctrl+N a partita finita ha chiesto di abbandonare"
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
timeout 5 xdotool windowfocus --sync "$W" || fallisci "fuoco all'allenamento"
timeout 5 xdotool key F11 || fallisci "F11"
schermo() { [ "$(geometria)" = "0 0 1920 1080" ]; }
aspetta 10 schermo || fallisci "F11: la finestra occupa $(geometria), non lo schermo 0 0 1920 1080"
# Once drawn at that size, the target's digits are a tenth of the screen's height.
grande() { scatta 5-schermo-intero && altezza=$(cifre_obiettivo "$cartella/5-schermo-intero.png") &&
           [ "$(( altezza * 10 ))" -ge 1080 ]; }
aspetta 10 grande || fallisci "a tutto schermo le cifre dell'obiettivo sono alte ${altezza:-?} pixel, meno di un decimo di 1080"
timeout 5 xdotool key F11 || fallisci "F11 di nuovo"
tornata() { read -r _ _ l a <<<"$(geometria)"; [ "$l $a" = "$larga $alta" ]; }
aspetta 10 tornata || fallisci "dopo F11 di nuovo la finestra è $(geometria), era $larga x $alta"

rm -f "$cartella/ultima.png"
esito=0
echo "Allenamento su $DISPLAY con openbox: partita con le tessere registrata, Esc nel menu innocuo," \
     "Ctrl+N chiede e registra l'abbandono, F11 a tutto schermo (cifre alte $altezza pixel) e ritorno;" \
     "schermate in $cartella"
