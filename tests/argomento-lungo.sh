#!/bin/sh
# numerello-risolvi with answers of 100,000 characters, near the system's limit for
# one argument: a wrong one is refused cleanly, with the whole answer in the message,
# the pointer to --help after it and nothing on standard output; a long but valid one
# (zeros and blanks before the digits) is read like the short one.
# Usage: argomento-lungo.sh PATH_OF_NUMERELLO_RISOLVI
set -u
risolvi=$1
cartella=$(mktemp -d)
trap 'rm -rf "$cartella"' EXIT
fallito=0

ripeti() {  # ripeti CHARACTER COUNT
    head -c "$2" /dev/zero | tr '\0' "$1"
}

# prova NAME EXPECTED_STATUS EXPECTED_STDOUT_FILE EXPECTED_STDERR_FILE ARGUMENTS...
prova() {
    nome=$1 stato_atteso=$2 uscita_attesa=$3 errore_atteso=$4
    shift 4
    "$risolvi" "$@" >"$cartella/uscita" 2>"$cartella/errore"
    stato=$?
    if [ "$stato" -ne "$stato_atteso" ]; then
        echo "$nome: stato $stato invece di $stato_atteso" >&2
        fallito=1
    fi
    if ! cmp -s "$cartella/uscita" "$uscita_attesa"; then
        echo "$nome: uscita inattesa:" >&2
        head -c 300 "$cartella/uscita" >&2
        echo >&2
        fallito=1
    fi
    if ! cmp -s "$cartella/errore" "$errore_atteso"; then
        echo "$nome: errore inatteso:" >&2
        head -c 300 "$cartella/errore" >&2
        echo >&2
        fallito=1
    fi
}

sette=$(ripeti 7 100000)
: >"$cartella/vuoto"
printf "Valore non ammesso: %s\nPer l'uso: numerello-risolvi --help\n" "$sette" >"$cartella/rifiuto"
prova obiettivo 2 "$cartella/vuoto" "$cartella/rifiuto" "$sette" 75 2 6 3 8 100
prova numero 2 "$cartella/vuoto" "$cartella/rifiuto" 813 75 2 6 3 8 "$sette"

# Valid answers: the report is the one of 813 75 2 6 3 8 100, up to the time.
"$risolvi" 813 75 2 6 3 8 100 | head -n 3 >"$cartella/rapporto"
zeri="$(ripeti 0 99997)813"
spazi="$(ripeti ' ' 99997)100"
"$risolvi" "$zeri" 75 2 6 3 8 "$spazi" >"$cartella/uscita" 2>"$cartella/errore"
stato=$?
head -n 3 "$cartella/uscita" >"$cartella/inizio"
if [ "$stato" -ne 0 ] || [ -s "$cartella/errore" ] || [ ! -s "$cartella/rapporto" ] \
        || ! cmp -s "$cartella/inizio" "$cartella/rapporto"; then
    echo "valide: stato $stato, rapporto diverso o errore:" >&2
    head -c 300 "$cartella/uscita" "$cartella/errore" >&2
    echo >&2
    fallito=1
fi
exit "$fallito"
