# shellcheck shell=bash disable=SC2317  # the nested checks run through aspetta, unseen by it
# What the scripts that drive the real program on a private virtual X server have in
# common; sourced by tests/finestra-x.sh and scripts/schermata.sh.
#
# The caller defines, before using any of it:
#   fallisci MESSAGE   reports the failure and exits
#   gioco              pid of the running program, or empty while there is none
# It provides:
#   avvia_xvfb CARTELLA SCHERMO   Xvfb on a free display (pid in xvfb, DISPLAY exported);
#                                 its number and its output in CARTELLA/schermo.txt, xvfb.log
#   desktop_pulito CARTELLA       the X platform, and nothing of the caller's desktop (scale,
#                                 theme, style); HOME, settings, data and runtime in CARTELLA
#   ferma PID                     ends a process, by force if it does not go
#   aspetta SECONDI COMANDO...    retries COMANDO, failing early if the program has died
#   non_comparsa TITOLO           fails on a window that did not come, saying where its program stands
#   trova_finestra                the main window "Numerello!" into W
#   colori FILE X Y...            "r,g,b" a line at client points of a picture
#   impronta FILE X Y W H         fingerprint of a client rectangle of a picture
#   premi TASTI...                keys to the main window
#   rispondi X Y RISPOSTA         clicks a client point and answers the dialog it opens
#   cifre_obiettivo FILE          the height in pixels of the target's digits in a picture of the trainer
#   verde_dipinto FILE            takes window W's picture into FILE: true once the target's green shows
# Client points are in unscaled pixels: the window's client area lies at X,Y of the
# pictures read, at scale S (0 0 1 for pictures of the window itself).

xvfb=""
X=0 Y=0 S=1 W=""

avvia_xvfb() {  # folder screen
    # The server picks a free display itself and writes its number once it accepts clients.
    # Without -noreset it resets whenever its last client leaves (the first program, or
    # anyone probing displays) and refuses clients meanwhile, so a start could find no server.
    Xvfb -displayfd 3 -screen 0 "$2" -nolisten tcp -noreset 3>"$1/schermo.txt" >"$1/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        grep -q '^[0-9][0-9]*$' "$1/schermo.txt" 2>/dev/null && break
        kill -0 "$xvfb" 2>/dev/null || fallisci "Xvfb non è partito (xvfb.log)"
        sleep 0.1
    done
    grep -q '^[0-9][0-9]*$' "$1/schermo.txt" || fallisci "Xvfb non ha detto su quale schermo è partito"
    DISPLAY=":$(head -n 1 "$1/schermo.txt")"
    export DISPLAY
}

desktop_pulito() {  # folder
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING \
          QT_FONT_DPI QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE WAYLAND_DISPLAY XAUTHORITY
    export XDG_RUNTIME_DIR="$1/runtime" QT_QPA_PLATFORM=xcb HOME="$1/casa" \
           XDG_DATA_HOME="$1/dati" XDG_CONFIG_HOME="$1/config"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
}

ferma() {  # pid: ends it, by force if it does not go
    local pid=$1
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}

# Waits up to $1 seconds for the command after it to succeed, failing early if the
# program has died.
aspetta() {
    local fine=$(( ${EPOCHREALTIME//[!0-9]/} + $1 * 1000000 ))
    shift
    while ! "$@"; do
        [ -z "$gioco" ] || kill -0 "$gioco" 2>/dev/null || fallisci "il programma è terminato (numerello.log)"
        (( ${EPOCHREALTIME//[!0-9]/} < fine )) || return 1
        sleep 0.1
    done
}

# A window that does not come while its program lives: what the program's threads wait
# on, which windows it has, and, from a sanitized build, the stack it stands in (the
# sanitizer prints it on SIGABRT).
non_comparsa() {  # the window's title
    if [ -n "$gioco" ] && kill -0 "$gioco" 2>/dev/null; then
        echo "Il programma è ancora in esecuzione; i suoi thread (nome, stato, attesa):" >&2
        for filo in /proc/"$gioco"/task/*; do
            echo "  $(cat "$filo/comm") $(awk '{print $3}' "$filo/stat") $(cat "$filo/wchan" 2>/dev/null)" >&2
        done
        echo "Le sue finestre:" >&2
        for finestra in $(timeout 5 xdotool search --pid "$gioco" 2>/dev/null); do
            echo "  $finestra «$(timeout 5 xdotool getwindowname "$finestra" 2>/dev/null)»" >&2
        done
        kill -ABRT "$gioco" 2>/dev/null
        sleep 5
    fi
    fallisci "la finestra \"$1\" non è comparsa"
}
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}handle_abort=1"
# No session bus, as on a bare X server, and an address that refuses at once: with none,
# the accessibility bridge's D-Bus would start a bus itself, forking from a process that
# already runs threads, and a sanitized build can hang there before its first window.
export DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/numerello-nessun-bus"

trova_finestra() {
    principale() { W=$(timeout 5 xdotool search --onlyvisible --name '^Numerello!$' 2>/dev/null) && [ -n "$W" ]; }
    aspetta 20 principale || non_comparsa "Numerello!"
    [ "$(wc -l <<<"$W")" -eq 1 ] || fallisci "più finestre \"Numerello!\" all'avvio: $W"
}

# The colours at the given client points (x y pairs, in unscaled pixels), one "r,g,b" a line.
colori() {
    local file=$1 formato="" x y
    shift
    while [ $# -gt 0 ]; do
        x=$(( X + $1 * S )) y=$(( Y + $2 * S ))
        shift 2
        formato+="%[fx:int(255*p{$x,$y}.r+0.5)],%[fx:int(255*p{$x,$y}.g+0.5)],%[fx:int(255*p{$x,$y}.b+0.5)]\n"
    done
    timeout 10 convert "$file" -format "$formato" info:
}

# A fingerprint of a client rectangle (x y w h, unscaled) of a picture.
impronta() {
    timeout 10 convert "$1" -crop "$(( $4 * S ))x$(( $5 * S ))+$(( X + $2 * S ))+$(( Y + $3 * S ))" \
        +repage rgb:- | md5sum
}

premi() {  # keys, sent to the main window; without a window manager the focus is given by hand
    timeout 5 xdotool windowfocus --sync "$W" || fallisci "non riesco a dare il fuoco alla finestra"
    timeout 5 xdotool key --clearmodifiers "$@" || fallisci "xdotool key $*"
}

# Clicks a client point and answers the input dialog that opens.
rispondi() {  # x y answer
    local dialogo=""
    timeout 5 xdotool mousemove --window "$W" "$1" "$2" click 1 || fallisci "clic su $1,$2"
    altra() {
        dialogo=$(timeout 5 xdotool search --onlyvisible --name '^Numerello!$' 2>/dev/null | grep -vx "$W")
        [ -n "$dialogo" ]
    }
    aspetta 10 altra || fallisci "il clic su $1,$2 non ha aperto la richiesta \"Numerello!\""
    timeout 5 xdotool windowfocus --sync "$dialogo" || fallisci "fuoco alla richiesta"
    timeout 10 xdotool type --delay 30 "$3" || fallisci "scrittura di $3"
    timeout 5 xdotool key Return || fallisci "Invio nella richiesta"
    sparita() { ! timeout 5 xwininfo -id "$dialogo" 2>/dev/null | grep -q IsViewable; }
    aspetta 10 sparita || fallisci "la richiesta non si è chiusa dopo Invio"
}

# The height of the target's white digits in a picture of the trainer: inside its green
# panel, away from the bevel. The panel is the largest green area: a tile on the target
# has a green ring of its own.
cifre_obiettivo() {  # file
    local verde cifre
    verde=$(timeout 10 convert "$1" -fill black +opaque 'rgb(0,128,0)' -fill white -opaque 'rgb(0,128,0)' \
                -define connected-components:verbose=true -connected-components 4 null: |
            awk '$NF == "srgb(255,255,255)" && $4 > area {area = $4; riquadro = $2} END {print riquadro}')
    [ -n "$verde" ] || return 1
    cifre=$(timeout 10 convert "$1" -crop "$verde" +repage -shave 8x8 \
                -fill black -opaque 'rgb(0,128,0)' -fill white +opaque black -format '%@' info:) || return 1
    sed 's/^[0-9]*x\([0-9]*\)+.*/\1/' <<<"$cifre"
}

# Window W is painted once the target's green panel shows in its picture.
verde_dipinto() {  # file
    timeout 10 import -window "$W" "$1" &&
        [ "$(timeout 10 convert "$1" -fill black +opaque 'rgb(0,128,0)' -fill white \
               -opaque 'rgb(0,128,0)' -format '%[fx:mean>0.02]' info:)" = 1 ]
}
