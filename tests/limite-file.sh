#!/bin/sh
# numerello-risolvi --statistiche --csv under a file-size limit smaller than the CSV,
# so that the write fails midway, SIGXFSZ ignored by the caller or left to the program
# (which ignores it itself): status 2 with the reason, and the folder holds what it
# held before: no file, or the old one whole, and no unfinished file beside it. Then
# with --grafico too, under a limit the CSV fits and the chart does not: the CSV is
# not replaced either.
# Usage: limite-file.sh PATH_OF_NUMERELLO_RISOLVI
set -u
risolvi=$1
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
dati=$lavoro/dati
mkdir "$dati"
csv=$dati/tabella.csv
png=$dati/grafico.png
fallito=0

# prova NAME SIGNAL_DISPOSITION BLOCKS FAILING EXPECTED_LISTING ARGUMENTS...: the
# command under the limit, then the folder's listing and contents compared with what
# they were; FAILING is the file the message names.
prova() {
    nome=$1 segnale=$2 blocchi=$3 fallisce=$4 atteso=$5
    shift 5
    (
        trap "$segnale" XFSZ
        ulimit -f "$blocchi"
        exec "$risolvi" --statistiche "$@"
    ) >/dev/null 2>"$lavoro/errore"
    stato=$?
    if [ "$stato" -ne 2 ]; then
        echo "$nome: stato $stato invece di 2" >&2
        fallito=1
    fi
    printf 'Impossibile scrivere il file "%s": il file supera la dimensione massima consentita\n' "$fallisce" \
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

# Each run computes the whole table: one with each disposition. A block is 512 bytes
# or 1 KB, by the shell: the CSV takes about 25 KB, the chart about 140 KB.
prova "nuovo, SIGXFSZ ignorato" '' 8 "$csv" "" --csv "$csv"
printf 'vecchio\n' >"$csv"
prova "vecchio, SIGXFSZ predefinito" - 8 "$csv" "$(printf 'tabella.csv\nvecchio')" --csv "$csv"
prova "CSV e grafico, il grafico oltre il limite" '' 100 "$png" "$(printf 'tabella.csv\nvecchio')" \
    --csv "$csv" --grafico "$png"
exit "$fallito"
