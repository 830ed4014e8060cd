#!/bin/bash
# Plays one game in the real program on a private virtual X server, as a user would:
# Alt+1 draws, a click on the target changes it, a wrong number is refused with the
# error box, Alt+2 searches. The window's size and colours are read off the screen,
# then once more at twice the scale, and once more under qt6ct's dark colour scheme,
# where the numbers used must stay readable on their yellow. Last, the trainer: a round
# typed and submitted, the program killed outright, the round still in its record.
#
#   finestra-x.sh PROGRAMMA CARTELLA
#
# CARTELLA receives the screenshots and the logs of the run; it is emptied first.
set -uo pipefail

if [ $# -ne 2 ]; then
    echo "uso: $0 PROGRAMMA CARTELLA" >&2
    exit 2
fi
programma=$1
cartella=$2

for comando in Xvfb xdotool xwininfo import convert timeout sqlite3; do
    if ! command -v "$comando" >/dev/null 2>&1; then
        echo "Manca $comando: lo installa ./scripts/dipendenze.sh" >&2
        exit 1
    fi
done
[ -x "$programma" ] || { echo "Programma non eseguibile: $programma" >&2; exit 1; }
schema_scuro=/usr/share/qt6ct/colors/darker.conf
[ -f "$schema_scuro" ] || { echo "Manca qt6ct ($schema_scuro): lo installa ./scripts/dipendenze.sh" >&2; exit 1; }

rm -rf "$cartella"
mkdir -p "$cartella"
cartella=$(cd "$cartella" && pwd)

gioco=""
esito=1

# Xvfb, the retries, the window, colours and fingerprints, keys and dialogs.
# shellcheck source=tests/x-comune.sh
. "$(dirname "${BASH_SOURCE[0]}")/x-comune.sh"

chiudi() {
    if [ "$esito" -ne 0 ] && [ -n "$xvfb" ] && kill -0 "$xvfb" 2>/dev/null; then
        timeout 10 import -window root "$cartella/fallimento.png" 2>/dev/null
    fi
    ferma "$gioco"
    ferma "$xvfb"
    if [ "$esito" -ne 0 ]; then
        if [ -s "$cartella/numerello.log" ]; then
            echo "Uscita del programma:" >&2
            tail -n 40 "$cartella/numerello.log" >&2
        fi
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

# A projector's screen: the trainer is shown filling it too.
avvia_xvfb "$cartella" 1920x1080x24

# Nothing from the caller's desktop may change the sizes, the scale or the look.
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING \
      QT_FONT_DPI QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE WAYLAND_DISPLAY XAUTHORITY
export XDG_RUNTIME_DIR="$cartella/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

scatta() {  # name: a screenshot of the whole screen, kept in the folder
    timeout 10 import -window root "$cartella/$1.png" || fallisci "schermata $1 non riuscita"
}

verde="0,128,0" nero="0,0,0" giallo="255,255,0"
# The corners of the target inside its bevel, and those of the two black bands: a
# control moved or resized by a pixel shows there.
angoli_obiettivo=(14 38  506 38  14 111  506 111)
angoli_fasce=(12 8  508 8  12 32  508 32  12 116  508 116  12 140  508 140)
# Inside each number panel's bevel, away from its centred digits.
numeri=(18 150  102 150  186 150  270 150  354 150  438 150)

controlla() {  # file what point... expected: every point must have the expected colour
    local file=$1 cosa=$2 atteso=${!#} punti=$(( ($# - 3) / 2 )) trovati
    trovati=$(colori "$file" "${@:3:$#-3}") || fallisci "lettura dei colori di $file"
    if [ "$(grep -cx "$atteso" <<<"$trovati")" -ne "$punti" ]; then
        fallisci "$cosa: attesi $atteso, letti $(tr '\n' ' ' <<<"$trovati")in $(basename "$file")"
    fi
}

gialli() {  # file: how many number panels are yellow; nothing when the colours cannot be read
    local trovati
    trovati=$(colori "$1" "${numeri[@]}") && [ "$(wc -l <<<"$trovati")" -eq 6 ] &&
        grep -cx "$giallo" <<<"$trovati"
}

# The lowest and the highest WCAG relative luminance in a client rectangle (x y w h, unscaled).
luminanza() {  # file x y w h
    timeout 10 convert "$1" -crop "$(( $4 * S ))x$(( $5 * S ))+$(( X + $2 * S ))+$(( Y + $3 * S ))" \
        +repage -depth 8 rgb:- | od -An -v -tu1 -w3 |
        awk 'function lineare(c) { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
             { l = 0.2126 * lineare($1) + 0.7152 * lineare($2) + 0.0722 * lineare($3)
               if (NR == 1 || l < minima) minima = l
               if (NR == 1 || l > massima) massima = l }
             END { if (NR == 0) exit 1; printf "%.6f %.6f\n", minima, massima }'
}

# Every yellow number panel: the darkest pixel inside its bevel, the digits, against the
# yellow reaches WCAG's 4.5:1. Prints the lowest contrast found.
leggibili() {  # file
    local p l minimo="" trovati
    trovati=$(colori "$1" "${numeri[@]}") || fallisci "lettura dei colori di $1"
    for p in 1 2 3 4 5 6; do
        [ "$(sed -n "${p}p" <<<"$trovati")" = "$giallo" ] || continue
        l=$(luminanza "$1" $(( 14 + 84 * (p - 1) )) 146 73 37) || fallisci "luminanza del numero $p"
        l=${l% *}
        minimo=$(awk -v l="$l" -v m="$minimo" 'BEGIN { c = (0.2126 + 0.7152 + 0.05) / (l + 0.05)
                                                      printf "%.2f\n", m == "" || c < m ? c : m }')
    done
    [ -n "$minimo" ] || fallisci "nessun numero giallo in $(basename "$1")"
    awk -v c="$minimo" 'BEGIN { exit !(c >= 4.5) }' ||
        fallisci "cifre su giallo con contrasto $minimo:1, sotto 4.5:1, in $(basename "$1")"
    echo "$minimo"
}

scuro() {  # file what x y w h: the whole rectangle dark enough for white text at 4.5:1
    local l
    l=$(luminanza "$1" "${@:3}") || fallisci "luminanza di $2"
    awk -v l="${l#* }" 'BEGIN { exit !(1.05 / (l + 0.05) >= 4.5) }' ||
        fallisci "$2 non è scuro (luminanza fino a ${l#* }): lo schema scuro non è applicato"
}

avvia() {  # scale [VARIABLE=value...]: starts the program and finds its window
    # In a sanitized build: libxkbcommon-x11, which only the X platform loads, passes
    # strndup an atom name with no final NUL, which strndup allows but
    # strict_string_checks reports; the check stays on for the program's own code elsewhere.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0" \
        QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$1 env "${@:2}" "$programma" >>"$cartella/numerello.log" 2>&1 &
    gioco=$!
    S=$1
    trova_finestra
    local geometria
    geometria=$(timeout 5 xwininfo -id "$W") || fallisci "xwininfo sulla finestra"
    X=$(awk '/Absolute upper-left X:/ {print $NF}' <<<"$geometria")
    Y=$(awk '/Absolute upper-left Y:/ {print $NF}' <<<"$geometria")
    local larga alta
    larga=$(awk '/^ *Width:/ {print $NF}' <<<"$geometria")
    alta=$(awk '/^ *Height:/ {print $NF}' <<<"$geometria")
    [ "$larga x $alta" = "$(( 522 * S )) x $(( 468 * S ))" ] ||
        fallisci "area della finestra $larga x $alta, attesa $(( 522 * S )) x $(( 468 * S ))"
    # Mapped is not yet painted: the green target tells that the first paint is done.
    dipinta() { timeout 10 import -window root "$cartella/ultima.png" &&
                [ "$(colori "$cartella/ultima.png" 20 45)" = "$verde" ]; }
    aspetta 20 dipinta || fallisci "l'obiettivo verde non è mai comparso"
}

cambiata() {  # x y w h fingerprint: the rectangle on screen no longer matches it
    timeout 10 import -window root "$cartella/ultima.png" &&
        [ "$(impronta "$cartella/ultima.png" "$@")" != "${!#}" ]
}
obiettivo=(12 36 497 78)

# Before the draw: green target, black bands, no yellow number.
avvia 1
scatta 1-avvio
controlla "$cartella/1-avvio.png" "obiettivo" "${angoli_obiettivo[@]}" "$verde"
controlla "$cartella/1-avvio.png" "fasce nere" "${angoli_fasce[@]}" "$nero"
prima=$(impronta "$cartella/1-avvio.png" "${obiettivo[@]}")

# Alt+1 clicks the draw button through a short animation: wait for the target to change.
premi alt+1
aspetta 10 cambiata "${obiettivo[@]}" "$prima" || fallisci "Alt+1 non ha sorteggiato: l'obiettivo è rimasto \"?\""
scatta 2-sorteggio
[ "$(gialli "$cartella/2-sorteggio.png")" -eq 0 ] || fallisci "numeri gialli prima della ricerca"
controlla "$cartella/2-sorteggio.png" "obiettivo" "${angoli_obiettivo[@]}" "$verde"

# Two different accepted targets must show differently. The draw itself may have been
# 500, so only the second change is required.
prima=$(impronta "$cartella/2-sorteggio.png" "${obiettivo[@]}")
rispondi 260 75 500
aspetta 3 cambiata "${obiettivo[@]}" "$prima"
scatta 3-obiettivo-500
prima=$(impronta "$cartella/3-obiettivo-500.png" "${obiettivo[@]}")
rispondi 260 75 777
aspetta 10 cambiata "${obiettivo[@]}" "$prima" || fallisci "l'obiettivo 777 accettato non si vede"
scatta 4-obiettivo-777

# 11 is no card: the error box, then the number unchanged.
primo=(12 144 77 41)
prima=$(impronta "$cartella/4-obiettivo-777.png" "${primo[@]}")
rispondi 50 165 11
errore=""
trovato() { errore=$(timeout 5 xdotool search --onlyvisible --name '^Error$' 2>/dev/null) && [ -n "$errore" ]; }
aspetta 10 trovato || fallisci "11 come numero non ha mostrato la finestra \"Error\""
scatta 5-errore
timeout 5 xdotool windowfocus --sync "$errore" || fallisci "fuoco alla finestra Error"
timeout 5 xdotool key Return || fallisci "Invio su Error"
chiuso() { ! timeout 5 xdotool search --onlyvisible --name '^Error$' >/dev/null 2>&1; }
aspetta 10 chiuso || fallisci "la finestra \"Error\" non si è chiusa con Invio"
scatta 6-dopo-errore
[ "$(impronta "$cartella/6-dopo-errore.png" "${primo[@]}")" = "$prima" ] ||
    fallisci "il numero rifiutato ha cambiato il primo pannello"

# Alt+2 searches; at its end at least the two numbers of the best expression light up.
premi alt+2
accesi() { timeout 10 import -window root "$cartella/ultima.png" &&
           [ "$(gialli "$cartella/ultima.png")" -ge 2 ]; }
aspetta 60 accesi || fallisci "dopo Alt+2 meno di due numeri gialli"
scatta 7-ricerca
[ "$(gialli "$cartella/7-ricerca.png")" -ge 2 ] || fallisci "meno di due numeri gialli dopo la ricerca"
controlla "$cartella/7-ricerca.png" "obiettivo" "${angoli_obiettivo[@]}" "$verde"
controlla "$cartella/7-ricerca.png" "fasce nere" "${angoli_fasce[@]}" "$nero"
contrasto_chiaro=$(leggibili "$cartella/7-ricerca.png") || exit 1

# A target accepted after the search asks for a new one: the highlight goes.
prima=$(impronta "$cartella/7-ricerca.png" "${obiettivo[@]}")
rispondi 260 75 500
aspetta 10 cambiata "${obiettivo[@]}" "$prima" || fallisci "l'obiettivo 500 accettato dopo la ricerca non si vede"
scatta 8-obiettivo-dopo-ricerca
[ "$(gialli "$cartella/8-obiettivo-dopo-ricerca.png")" -eq 0 ] ||
    fallisci "numeri ancora gialli dopo un nuovo obiettivo"

# At twice the scale everything doubles, colours included.
ferma "$gioco"
gioco=""
avvia 2
scatta 9-scala-2
controlla "$cartella/9-scala-2.png" "obiettivo" "${angoli_obiettivo[@]}" "$verde"
controlla "$cartella/9-scala-2.png" "fasce nere" "${angoli_fasce[@]}" "$nero"
[ "$(gialli "$cartella/9-scala-2.png")" -eq 0 ] || fallisci "numeri gialli prima del sorteggio"

# Under qt6ct's "darker" scheme, whose text is white: the window and the report turn
# dark, the target and the bands keep their colours, and after a search the digits on
# yellow are still dark enough to read.
ferma "$gioco"
gioco=""
mkdir -p "$cartella/config/qt6ct"
cat >"$cartella/config/qt6ct/qt6ct.conf" <<FINE
[Appearance]
color_scheme_path=$schema_scuro
custom_palette=true
style=Fusion
FINE
avvia 1 QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$cartella/config"
scatta 10-scuro-avvio
scuro "$cartella/10-scuro-avvio.png" "il fondo della finestra" 2 2 8 460
scuro "$cartella/10-scuro-avvio.png" "il rapporto" 16 256 489 129
prima=$(impronta "$cartella/10-scuro-avvio.png" "${obiettivo[@]}")
premi alt+1
aspetta 10 cambiata "${obiettivo[@]}" "$prima" || fallisci "Alt+1 non ha sorteggiato sotto lo schema scuro"
premi alt+2
aspetta 60 accesi || fallisci "sotto lo schema scuro, dopo Alt+2 meno di due numeri gialli"
scatta 11-scuro-ricerca
controlla "$cartella/11-scuro-ricerca.png" "obiettivo" "${angoli_obiettivo[@]}" "$verde"
controlla "$cartella/11-scuro-ricerca.png" "fasce nere" "${angoli_fasce[@]}" "$nero"
contrasto_scuro=$(leggibili "$cartella/11-scuro-ricerca.png") || exit 1

# The trainer on a game of the command line, with a record and settings of its own. The
# focus starts in the answer: the answer is typed, Enter submits, the result fills the
# lower part of the window. Then the window fills the screen, the target's digits a tenth of
# its height; then kill -9: the round was committed before it was shown.
ferma "$gioco"
gioco=""
dati="$cartella/allenamento/dati"
mkdir -p "$dati" "$cartella/allenamento/casa" "$cartella/allenamento/config"
HOME="$cartella/allenamento/casa" XDG_DATA_HOME="$dati" XDG_CONFIG_HOME="$cartella/allenamento/config" \
    QT_QPA_PLATFORM=xcb "$programma" --allenamento 813 75 2 6 3 8 100 >>"$cartella/numerello.log" 2>&1 &
gioco=$!
allenamento() { W=$(timeout 5 xdotool search --onlyvisible --name '^Allenamento' 2>/dev/null) && [ -n "$W" ]; }
aspetta 20 allenamento || non_comparsa Allenamento
geometria=$(timeout 5 xwininfo -id "$W") || fallisci "xwininfo sull'allenamento"
X=$(awk '/Absolute upper-left X:/ {print $NF}' <<<"$geometria")
Y=$(awk '/Absolute upper-left Y:/ {print $NF}' <<<"$geometria")
larga=$(awk '/^ *Width:/ {print $NF}' <<<"$geometria")
alta=$(awk '/^ *Height:/ {print $NF}' <<<"$geometria")
S=1
# The green target tells that the first paint is done (the tiles and the clock bar leave it
# a smaller share of the window than before).
verde_allenamento() {
    timeout 10 import -window root "$cartella/ultima.png" &&
        [ "$(timeout 10 convert "$cartella/ultima.png" -crop "${larga}x${alta}+$X+$Y" +repage \
               -fill black +opaque 'rgb(0,128,0)' -fill white -opaque 'rgb(0,128,0)' \
               -format '%[fx:mean>0.02]' info:)" = 1 ]
}
aspetta 20 verde_allenamento || fallisci "l'obiettivo verde dell'allenamento non è mai comparso"
esito_vuoto=$(impronta "$cartella/ultima.png" 0 $(( alta * 2 / 3 )) "$larga" $(( alta / 4 )))
timeout 5 xdotool windowfocus --sync "$W" || fallisci "fuoco all'allenamento"
timeout 10 xdotool type --delay 30 "100 + 2 x 8 - 3" || fallisci "scrittura della risposta"
scatta 12-allenamento-risposta
timeout 5 xdotool key Return || fallisci "Invio nell'allenamento"
aspetta 20 cambiata 0 $(( alta * 2 / 3 )) "$larga" $(( alta / 4 )) "$esito_vuoto" ||
    fallisci "dopo Invio l'allenamento non ha mostrato l'esito"
scatta 13-allenamento-esito
# After the round, typing, Space and Enter change nothing: no new round, the result
# stays on screen as it was.
sleep 1
timeout 10 import -window root "$cartella/ultima.png" || fallisci "import dopo l'esito"
finito=$(impronta "$cartella/ultima.png" 0 0 "$larga" "$alta")
timeout 10 xdotool type --delay 30 "7 + 5 " || fallisci "scrittura dopo l'esito"
timeout 5 xdotool key space Return KP_Enter || fallisci "Spazio e Invio dopo l'esito"
sleep 1
scatta 14-allenamento-tasti
[ "$(impronta "$cartella/14-allenamento-tasti.png" 0 0 "$larga" "$alta")" = "$finito" ] ||
    fallisci "dopo l'esito i tasti hanno cambiato l'allenamento (una nuova partita?)"

# Filling the screen, as maximised (there is no window manager to ask): the board grows
# until the target's digits, white on its green, are a tenth of the window's height.
timeout 5 xdotool windowmove --sync "$W" 0 0 || fallisci "spostamento dell'allenamento"
timeout 5 xdotool windowsize --sync "$W" 1920 1080 || fallisci "allenamento a tutto schermo"
cifre_grandi() {
    timeout 10 import -window "$W" "$cartella/15-allenamento-grande.png" || return 1
    altezza_cifre=$(cifre_obiettivo "$cartella/15-allenamento-grande.png") || return 1
    [ "$(( altezza_cifre * 10 ))" -ge 1080 ]
}
aspetta 20 cifre_grandi || fallisci "allenamento a 1920 x 1080: cifre dell'obiettivo alte ${altezza_cifre:-?} pixel, meno di un decimo"
kill -9 "$gioco"
wait "$gioco" 2>/dev/null
gioco=""

registro="$dati/numerello/numerello/risultati.sqlite"
[ -s "$registro" ] || fallisci "nessun registro in $registro"
integrita=$(sqlite3 "$registro" 'PRAGMA integrity_check;' 2>&1)
[ "$integrita" = ok ] || fallisci "il registro dopo kill -9 non è integro: $integrita"
righe=$(sqlite3 -separator '|' "$registro" \
    'SELECT regole, secondi, obiettivo, numeri, risposta, valore, punti, distanza_migliore, migliore FROM partite;' 2>&1)
atteso='sinistra|30|813|75 2 6 3 8 100|100 + 2 x 8 - 3|813|10|0|/2/3/8/100/ > (100 + 2) x 8 - 3 = 813'
[ "$righe" = "$atteso" ] || fallisci "nel registro dopo kill -9: \"$righe\", attesa la riga \"$atteso\""
quando=$(sqlite3 "$registro" 'SELECT quando FROM partite;')
grep -Eqx '[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}(\.[0-9]+)?Z' <<<"$quando" ||
    fallisci "quando non è un istante ISO 8601 UTC: $quando"

rm -f "$cartella/ultima.png"
esito=0
echo "Partita su $DISPLAY riuscita, e una d'allenamento registrata (a tutto schermo, cifre dell'obiettivo alte $altezza_cifre pixel su 1080); cifre su giallo: contrasto $contrasto_chiaro:1 col tema di Qt," \
     "$contrasto_scuro:1 con lo schema scuro di qt6ct; schermate in $cartella"
