#!/bin/bash
# Builds Numerello and takes the pictures of its windows: in docs/numerello.png the main
# window, the game 813 with 75 2 6 3 8 100 entered through its dialogs, then searched;
# in docs/allenamento.png the trainer, on a 1366 x 768 screen, twice side by side: on the
# left that game being played on the tiles with their keys, two steps done (100 + 2, then
# x 8); on the right the day's game handed in with its best answer, and the day's result
# card under the verdict. The real program on private virtual X servers, with a record
# of its own.
#
#   ./scripts/schermata.sh [FILE [FILE-ALLENAMENTO]]
set -uo pipefail

radice=$(cd "$(dirname "$0")/.." && pwd)
destinazione=${1:-$radice/docs/numerello.png}
destinazione_allenamento=${2:-$radice/docs/allenamento.png}
obiettivo=813
numeri=(75 2 6 3 8 100)

"$radice/scripts/dipendenze.sh" || exit 1
cmake -S "$radice" -B "$radice/build" -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 1
cmake --build "$radice/build" -j "$(nproc)" --target numerello numerello-risolvi || exit 1
programma=$radice/build/numerello
# The day's game and its best answer, from the same rules the trainer plays by.
risolvi=$radice/build/cli/numerello-risolvi

lavoro=$(mktemp -d)
gioco=""

# Xvfb, the retries, the window, colours and fingerprints, keys and dialogs.
# shellcheck source=tests/x-comune.sh
. "$radice/tests/x-comune.sh"

chiudi() {
    ferma "$gioco"
    ferma "$xvfb"
    rm -rf "$lavoro"
}
trap chiudi EXIT
trap 'exit 1' INT TERM HUP

fallisci() {
    echo "schermata non riuscita: $*" >&2
    [ -s "$lavoro/numerello.log" ] && tail -n 20 "$lavoro/numerello.log" >&2
    exit 1
}

# Tall enough for the whole trainer at the size it opens with.
avvia_xvfb "$lavoro" 1280x1024x24

# The window W into the PNG file $1, with no pointer over it and no blinking caret: the
# focus leaves the window. Without the dates, a picture regenerated unchanged is the same file.
fotografa() {
    timeout 5 xdotool mousemove 1000 750
    timeout 5 xdotool windowfocus "$(xwininfo -root | awk '/Window id:/ {print $4}')"
    sleep 1
    mkdir -p "$(dirname "$1")"
    timeout 10 import -window "$W" "$lavoro/finestra.png" &&
        convert "$lavoro/finestra.png" -strip -define png:exclude-chunks=date,time "$1"
}

# The look of a plain desktop, whatever the caller's; the trainer's settings and record in
# the work folder, not the caller's; Italian separators in the report.
desktop_pulito "$lavoro"
unset LC_ALL LC_NUMERIC

LANG=it_IT.UTF-8 "$programma" >"$lavoro/numerello.log" 2>&1 &
gioco=$!
trova_finestra

# Pictures of the window itself, so client points need no offset: the colour at one
# point, "r,g,b", and a fingerprint of the target panel.
colore() { timeout 10 import -window "$W" "$lavoro/ora.png" && colori "$lavoro/ora.png" "$1" "$2"; }
impronta_obiettivo() { timeout 10 import -window "$W" "$lavoro/ora.png" && impronta "$lavoro/ora.png" 12 36 497 78; }
dipinta() { [ "$(colore 20 45)" = "0,128,0" ]; }
aspetta 20 dipinta || fallisci "la finestra non è stata dipinta"

# A draw makes the panels editable; then the game through the dialogs, and the search.
prima=$(impronta_obiettivo)
premi alt+1
sorteggiato() { [ "$(impronta_obiettivo)" != "$prima" ]; }
aspetta 10 sorteggiato || fallisci "Alt+1 non ha sorteggiato"
rispondi 260 75 "$obiettivo"
for p in 1 2 3 4 5 6; do
    rispondi $(( 50 + 84 * (p - 1) )) 165 "${numeri[p - 1]}"
done
premi alt+2
giallo() { [ "$(colore 102 150)" = "255,255,0" ]; }  # the 2 is used
aspetta 60 giallo || fallisci "la ricerca non ha evidenziato i numeri"

fotografa "$destinazione" || fallisci "import"
echo "Schermata in $destinazione"

# The trainer, on a laptop's screen and with a record of its own: the day's card shows
# one day played.
ferma "$gioco"
gioco=""
ferma "$xvfb"
mkdir "$lavoro/allenamento"
avvia_xvfb "$lavoro/allenamento" 1366x768x24
desktop_pulito "$lavoro/allenamento"
registro="$XDG_DATA_HOME/numerello/numerello/risultati.sqlite"

allenamento() {  # options: the trainer, opened with them and painted
    LANG=it_IT.UTF-8 "$programma" --allenamento "$@" >>"$lavoro/numerello.log" 2>&1 &
    gioco=$!
    aperto() { W=$(timeout 5 xdotool search --onlyvisible --name '^Allenamento' 2>/dev/null) && [ -n "$W" ]; }
    aspetta 20 aperto || fallisci "la finestra dell'allenamento non è comparsa"
    verde() { verde_dipinto "$lavoro/ora.png"; }
    aspetta 20 verde || fallisci "l'allenamento non è stato dipinto"
    timeout 5 xdotool windowfocus --sync "$W" || fallisci "fuoco all'allenamento"
}

# The game played on the tiles with their keys, under the game's rules (left to right):
# 100 + 2, then x 8. The keys queue in order, and the picture waits a second.
allenamento "$obiettivo" "${numeri[@]}"
timeout 10 xdotool key --delay 80 ctrl+6 ctrl+plus ctrl+2 ctrl+asterisk ctrl+5 || fallisci "tasti delle tessere"
fotografa "$lavoro/tessere.png" || fallisci "import delle tessere"
ferma "$gioco"
gioco=""

# The day's game, its numbers shown at once; its best answer typed and handed in. The
# program takes the date when it starts, the solver after it.
allenamento --giorno
risposta=$("$risolvi" --giorno | sed -n 's/^operazione: .* > \(.*\) = [0-9]*$/\1/p')
[ -n "$risposta" ] || fallisci "numerello-risolvi non ha dato la risposta del giorno"
sleep 3  # a player's time to think, not a machine's, in the points' line
timeout 10 xdotool type --delay 30 "$risposta" || fallisci "scrittura di $risposta"
timeout 5 xdotool key Return || fallisci "Invio"
registrata() { [ "$(sqlite3 "$registro" 'SELECT count(*) FROM partite WHERE giorno IS NOT NULL;' 2>/dev/null)" = 1 ]; }
aspetta 20 registrata || fallisci "la partita del giorno non è nel registro"
fotografa "$lavoro/giorno.png" || fallisci "import della partita del giorno"

convert "$lavoro/tessere.png" \( -size 24x1 xc:white \) "$lavoro/giorno.png" -background white +append -strip \
    -define png:exclude-chunks=date,time "$destinazione_allenamento" || fallisci "montaggio dell'allenamento"
echo "Schermata dell'allenamento in $destinazione_allenamento"
