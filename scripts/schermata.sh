#!/bin/bash
# Builds Numerello and takes the picture of its window in docs/numerello.png: the real
# program on a private virtual X server, the game 813 with 75 2 6 3 8 100 entered
# through its dialogs, then searched.
#
#   ./scripts/schermata.sh [FILE]
set -uo pipefail

radice=$(cd "$(dirname "$0")/.." && pwd)
destinazione=${1:-$radice/docs/numerello.png}
obiettivo=813
numeri=(75 2 6 3 8 100)

"$radice/scripts/dipendenze.sh" || exit 1
cmake -S "$radice" -B "$radice/build" -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 1
cmake --build "$radice/build" -j "$(nproc)" --target numerello || exit 1
programma=$radice/build/numerello

lavoro=$(mktemp -d)
xvfb=""
gioco=""
chiudi() {
    for pid in "$gioco" "$xvfb"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$lavoro"
}
trap chiudi EXIT
trap 'exit 1' INT TERM HUP

fallisci() {
    echo "schermata non riuscita: $*" >&2
    [ -s "$lavoro/numerello.log" ] && tail -n 20 "$lavoro/numerello.log" >&2
    exit 1
}

# Up to $1 seconds for the command after it to succeed.
aspetta() {
    local volte=$(( $1 * 10 ))
    shift
    until "$@"; do
        kill -0 "$gioco" 2>/dev/null || fallisci "il programma è terminato"
        volte=$(( volte - 1 ))
        [ "$volte" -gt 0 ] || return 1
        sleep 0.1
    done
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$lavoro/schermo.txt" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    grep -q '^[0-9][0-9]*$' "$lavoro/schermo.txt" 2>/dev/null && break
    sleep 0.1
done
grep -q '^[0-9][0-9]*$' "$lavoro/schermo.txt" || fallisci "Xvfb non è partito"
export DISPLAY=":$(head -n 1 "$lavoro/schermo.txt")"

# The look of a plain desktop, whatever the caller's; Italian separators in the report.
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING \
      QT_FONT_DPI QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE WAYLAND_DISPLAY XAUTHORITY LC_ALL LC_NUMERIC
export XDG_RUNTIME_DIR="$lavoro/runtime" QT_QPA_PLATFORM=xcb
mkdir -m 700 "$XDG_RUNTIME_DIR"

LANG=it_IT.UTF-8 "$programma" >"$lavoro/numerello.log" 2>&1 &
gioco=$!
W=""
finestra() { W=$(timeout 5 xdotool search --onlyvisible --name '^Numerello!$' 2>/dev/null) && [ -n "$W" ]; }
aspetta 20 finestra || fallisci "la finestra non è comparsa"

# The colour at a client point, "r,g,b", and a fingerprint of the target panel.
colore() {
    timeout 10 import -window "$W" "$lavoro/ora.png" &&
        convert "$lavoro/ora.png" -format "%[fx:int(255*p{$1,$2}.r+0.5)],%[fx:int(255*p{$1,$2}.g+0.5)],%[fx:int(255*p{$1,$2}.b+0.5)]" info:
}
impronta() {
    timeout 10 import -window "$W" "$lavoro/ora.png" && convert "$lavoro/ora.png" -crop 497x78+12+36 rgb:- | md5sum
}
dipinta() { [ "$(colore 20 45)" = "0,128,0" ]; }
aspetta 20 dipinta || fallisci "la finestra non è stata dipinta"

premi() {
    timeout 5 xdotool windowfocus --sync "$W" && timeout 5 xdotool key --clearmodifiers "$@" ||
        fallisci "xdotool key $*"
}

# Clicks a client point and answers the input dialog it opens.
rispondi() {  # x y answer
    local dialogo=""
    timeout 5 xdotool mousemove --window "$W" "$1" "$2" click 1 || fallisci "clic su $1,$2"
    aperto() {
        dialogo=$(timeout 5 xdotool search --onlyvisible --name '^Numerello!$' 2>/dev/null | grep -vx "$W")
        [ -n "$dialogo" ]
    }
    aspetta 10 aperto || fallisci "il clic su $1,$2 non ha aperto la richiesta"
    timeout 5 xdotool windowfocus --sync "$dialogo" && timeout 10 xdotool type --delay 30 "$3" &&
        timeout 5 xdotool key Return || fallisci "risposta $3"
    chiuso() { ! timeout 5 xwininfo -id "$dialogo" 2>/dev/null | grep -q IsViewable; }
    aspetta 10 chiuso || fallisci "la richiesta non si è chiusa"
}

# A draw makes the panels editable; then the game through the dialogs, and the search.
prima=$(impronta)
premi alt+1
sorteggiato() { [ "$(impronta)" != "$prima" ]; }
aspetta 10 sorteggiato || fallisci "Alt+1 non ha sorteggiato"
rispondi 260 75 "$obiettivo"
for p in 1 2 3 4 5 6; do
    rispondi $(( 50 + 84 * (p - 1) )) 165 "${numeri[p - 1]}"
done
premi alt+2
giallo() { [ "$(colore 102 150)" = "255,255,0" ]; }  # the 2 is used
aspetta 60 giallo || fallisci "la ricerca non ha evidenziato i numeri"

# No pointer over the window, no blinking caret in the report: the focus leaves the window.
timeout 5 xdotool mousemove 1000 750
timeout 5 xdotool windowfocus "$(xwininfo -root | awk '/Window id:/ {print $4}')"
sleep 1
mkdir -p "$(dirname "$destinazione")"
# Without the dates, a picture regenerated unchanged is the same file.
timeout 10 import -window "$W" "$lavoro/finestra.png" &&
    convert "$lavoro/finestra.png" -strip -define png:exclude-chunks=date,time "$destinazione" ||
    fallisci "import"
echo "Schermata in $destinazione"
