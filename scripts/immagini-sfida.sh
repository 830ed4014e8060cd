#!/bin/bash
# Takes the picture of the host's window of a match for a room in docs/sfida-tabellone.png:
# the board during the first round, four players in, two of them handed in. The real
# program on a private virtual X server, on 127.0.0.1 alone, with a record of its own;
# the players are scripts/giocatori-sfida.py.
#
#   ./scripts/immagini-sfida.sh [FILE]
set -uo pipefail

radice=$(cd "$(dirname "$0")/.." && pwd)
destinazione=${1:-$radice/docs/sfida-tabellone.png}

"$radice/scripts/dipendenze.sh" || exit 1
cmake -S "$radice" -B "$radice/build" -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 1
cmake --build "$radice/build" -j 2 --target numerello || exit 1
programma=$radice/build/numerello

lavoro=$(mktemp -d)
gioco=""
giocatori=""

# Xvfb, the retries, keys.
# shellcheck source=tests/x-comune.sh
. "$radice/tests/x-comune.sh"

chiudi() {
    ferma "$giocatori"
    ferma "$gioco"
    ferma "$xvfb"
    rm -rf "$lavoro"
}
trap chiudi EXIT
trap 'exit 1' INT TERM HUP

fallisci() {
    echo "immagine della sfida non riuscita: $*" >&2
    [ -s "$lavoro/numerello.log" ] && tail -n 20 "$lavoro/numerello.log" >&2
    [ -s "$lavoro/giocatori.log" ] && tail -n 20 "$lavoro/giocatori.log" >&2
    exit 1
}

avvia_xvfb "$lavoro" 1280x1024x24

# The look of a plain desktop, whatever the caller's.
desktop_pulito "$lavoro"
unset LC_ALL LC_NUMERIC

# A port of its own, away from a match that may be running on this computer.
LANG=it_IT.UTF-8 "$programma" --sfida --turni 3 --solo-questo-computer --porta 28765 \
    >"$lavoro/uscita.txt" 2>"$lavoro/numerello.log" &
gioco=$!
in_ascolto() { grep -qs "^Codice: " "$lavoro/uscita.txt"; }
aspetta 20 in_ascolto || fallisci "il programma non ha scritto il codice della stanza"
porta=$(sed -n 's|^Indirizzo: http://127\.0\.0\.1:\([0-9]*\)/$|\1|p' "$lavoro/uscita.txt")
codice=$(sed -n 's/^Codice: //p' "$lavoro/uscita.txt")
[ -n "$porta" ] || fallisci "indirizzo inatteso: $(cat "$lavoro/uscita.txt")"
finestra() { W=$(timeout 5 xdotool search --onlyvisible --name '^Sfida - Numerello$' 2>/dev/null) && [ -n "$W" ]; }
aspetta 20 finestra || fallisci "la finestra della sfida non è comparsa"
# As a projector shows it.
timeout 5 xdotool windowmove "$W" 0 0 windowsize "$W" 1280 720 || fallisci "xdotool windowsize"

/usr/bin/python3 "$radice/scripts/giocatori-sfida.py" "$porta" "$codice" 2 Anna Bruno Carla Dario \
    >"$lavoro/giocatori.log" 2>&1 &
giocatori=$!
dentro() { grep -q '^dentro$' "$lavoro/giocatori.log"; }
aspetta 20 dentro || fallisci "i giocatori non sono entrati"

premi ctrl+Return
pronto() { grep -q '^pronto$' "$lavoro/giocatori.log"; }
aspetta 20 pronto || fallisci "i giocatori non hanno giocato il turno"
# The target's green panel is on the screen.
verde() { verde_dipinto "$lavoro/ora.png"; }
aspetta 20 verde || fallisci "il tabellone non è comparso"
sleep 1

timeout 5 xdotool mousemove 1270 1010
mkdir -p "$(dirname "$destinazione")"
timeout 10 import -window "$W" "$lavoro/finestra.png" &&
    convert "$lavoro/finestra.png" -strip -define png:exclude-chunks=date,time "$destinazione" ||
    fallisci "import"
echo "Immagine della sfida in $destinazione"
