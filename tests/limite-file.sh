#!/bin/sh
# numerello-risolvi --statistiche --csv under a file-size limit smaller than the CSV,
# so that the write fails midway, SIGXFSZ ignored by the caller or left to the program
# (which ignores it itself): status 2 with the reason, and the folder holds what it
# held before: no file, or the old one whole, and no unfinished file beside it.
# Usage: limite-file.sh PATH_OF_NUMERELLO_RISOLVI
set -u
risolvi=$1
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
dati=$lavoro/dati
mkdir "$dati"
csv=$dati/tabella.csv
fallito=0

# prova NAME SIGNAL_DISPOSITION EXPECTED_LISTING: the command under the limit, then the
# folder's listing and contents compared with what they were.
prova() {
    nome=$1 segnale=$2 atteso=$3
    (
        trap "$segnale" XFSZ
        ulimit -f 8  # 4 or 8 KB, by the shell's block; the CSV takes about 25 KB
        exec "$risolvi" --statistiche --csv "$csv"
    ) >/dev/null 2>"$lavoro/errore"
    stato=$?
    if [ "$stato" -ne 2 ]; then
        echo "$nome: stato $stato invece di 2" >&2
        fallito=1
    fi
    printf 'Impossibile scrivere il file "%s": il file supera la dimensione massima consentita\n' "$csv" \
        >"$lavoro/errore-atteso"
    if ! cmp -s "$lavoro/errore" "$lavoro/errore-atteso"; then
        echo "$nome: errore inatteso: $(cat "$lavoro/errore")" >&2
        fallito=1
    fi
    trovato=$(cd "$dati" && ls -A && cat ./* 2>/dev/null)
    if [ "$trovato" != "$atteso" ]; then
        echo "$nome: nella cartella, invece di \"$atteso\": \"$trovato\"" >&2
        fallito=1
    fi
}

# Each run computes the whole table: one with each disposition.
prova "nuovo, SIGXFSZ ignorato" '' ""
printf 'vecchio\n' >"$csv"
prova "vecchio, SIGXFSZ predefinito" - "$(printf 'tabella.csv\nvecchio')"
exit "$fallito"
