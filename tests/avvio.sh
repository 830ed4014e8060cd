#!/bin/sh
# The program's start where no window can open: --help and --version answer, a missing
# or unreachable display is one line and status 1, a wrong command line status 2.
#   avvio.sh PROGRAMMA VERSIONE
set -u
programma=$1
versione=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
errori=0

# Runs the program with no display at all: status, standard output and error in $tmp.
senza_schermo() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$programma" "$@" >"$tmp/out" 2>"$tmp/err"
}
prova() {  # what expected-status: checks the last run
    stato=$?
    if [ "$stato" -ne "$2" ]; then
        echo "FALLITO: $1: stato $stato, atteso $2" >&2
        sed 's/^/  err: /' "$tmp/err" >&2
        errori=$((errori + 1))
    fi
}
riga() {  # what file expected: the file is exactly that one line
    if [ "$(cat "$2")" != "$3" ] || [ "$(wc -l <"$2")" -ne 1 ]; then
        echo "FALLITO: $1: atteso \"$3\", letto:" >&2
        sed 's/^/  /' "$2" >&2
        errori=$((errori + 1))
    fi
}

senza_schermo --help; prova "--help" 0
grep -q '^Uso: numerello ' "$tmp/out" && grep -q -- '--allenamento' "$tmp/out" && [ ! -s "$tmp/err" ] ||
    { echo "FALLITO: --help non mostra l'uso" >&2; errori=$((errori + 1)); }

senza_schermo --version; prova "--version" 0
riga "--version" "$tmp/out" "numerello $versione"

for argomenti in "" "--allenamento" "--allenamento 813 75 2 6 3 8 100" "--allenamento --grandi 4" \
                 "--allenamento --giorno"; do
    # shellcheck disable=SC2086  # the words are the arguments
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$programma" $argomenti >"$tmp/out" 2>"$tmp/err"
    prova "senza schermo: $argomenti" 1
    riga "senza schermo: $argomenti" "$tmp/err" \
        "numerello: nessuno schermo disponibile (DISPLAY non impostato): serve una sessione grafica"
done

# A display named but not there: no X server listens on this number.
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:65000 "$programma" >"$tmp/out" 2>"$tmp/err"
prova "DISPLAY=:65000" 1
riga "DISPLAY=:65000" "$tmp/err" \
    "numerello: lo schermo :65000 non risponde o rifiuta il collegamento: serve una sessione grafica"

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$programma" --allenamento 813 75 2 6 3 8 101 \
    >"$tmp/out" 2>"$tmp/err"
prova "numero 101" 2
riga "numero 101" "$tmp/err" "Valore non ammesso: 101"

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$programma" --allenamento 99 75 2 6 3 8 100 \
    >"$tmp/out" 2>"$tmp/err"
prova "obiettivo 99" 2
riga "obiettivo 99" "$tmp/err" "Valore non ammesso: 99"

# A signed hexadecimal value is a value, refused as numerello-risolvi refuses it.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$programma" --allenamento 813 75 2 6 3 8 -x64 \
    >"$tmp/out" 2>"$tmp/err"
prova "numero -x64" 2
riga "numero -x64" "$tmp/err" "Valore non ammesso: -x64"

# A count of large numbers outside 0 … 4: one line, whatever was typed.
for grandi in 5 -1 04 due; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$programma" --allenamento --grandi "$grandi" \
        >"$tmp/out" 2>"$tmp/err"
    prova "grandi $grandi" 2
    riga "grandi $grandi" "$tmp/err" "I numeri grandi sono da 0 a 4, non \"$grandi\""
done

for argomenti in "--boh" "partita" "--allenamento 813 75 2" "-style" "--grandi 2" "--giorno" \
                 "--allenamento --grandi" "--allenamento --grandi 2 --giorno" "--allenamento 813 75 2 6 3 8 100 --giorno"; do
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$programma" $argomenti >"$tmp/out" 2>"$tmp/err"
    prova "argomenti: $argomenti" 2
    { head -n 1 "$tmp/err" | grep -q '^numerello: ' && grep -q '^Uso: numerello ' "$tmp/err"; } ||
        { echo "FALLITO: argomenti $argomenti: manca il motivo o l'uso" >&2; errori=$((errori + 1)); }
done

[ "$errori" -eq 0 ] || exit 1
echo "avvio: tutto come atteso"
