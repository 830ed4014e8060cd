#!/bin/sh
# numerello-risolvi --statistiche with files named as a user names them: a descriptor
# already open (-, /dev/stdout, /dev/stderr) gets the content after what it took, the
# table first; a file its owner protects is refused, as a user who is not root; root
# replacing another's file leaves it that user's; an interrupt leaves no new file.
# Usage: file-nominati.sh PATH_OF_NUMERELLO_RISOLVI
set -u
risolvi=$1
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
chmod 755 "$lavoro"
# A name such as "-" taken for a file lands here, not where the tests were started.
cd "$lavoro" || exit 1
fallito=0

sbaglio() {
    echo "$*" >&2
    fallito=1
}

# confronta NAME STATUS EXPECTED_STATUS FILE FILES...: FILE holds what FILES hold, one after another.
confronta() {
    nome=$1 stato=$2 statoAtteso=$3 file=$4
    shift 4
    [ "$stato" -eq "$statoAtteso" ] || sbaglio "$nome: stato $stato invece di $statoAtteso"
    cat "$@" >"$lavoro/atteso"
    cmp -s "$file" "$lavoro/atteso" || sbaglio "$nome: il contenuto non è quello atteso ($(head -c 200 "$file"))"
}

# The table and the CSV as the command writes them to files of its own.
"$risolvi" --statistiche --csv "$lavoro/rif.csv" >"$lavoro/rif.txt" 2>"$lavoro/errore" ||
    sbaglio "riferimento: stato $? ($(cat "$lavoro/errore"))"
printf 'prima\n' >"$lavoro/prima"

# Standard output by its names: the table, then the CSV, after what was there before.
"$risolvi" --statistiche --csv - >"$lavoro/uscita" 2>"$lavoro/errore"
confronta "--csv -" $? 0 "$lavoro/uscita" "$lavoro/rif.txt" "$lavoro/rif.csv"
cp "$lavoro/prima" "$lavoro/j.log"
"$risolvi" --statistiche --csv /dev/stdout >>"$lavoro/j.log" 2>"$lavoro/errore"
confronta "--csv /dev/stdout >> j.log" $? 0 "$lavoro/j.log" "$lavoro/prima" "$lavoro/rif.txt" "$lavoro/rif.csv"
cp "$lavoro/prima" "$lavoro/j.log"
"$risolvi" --statistiche --csv /dev/stderr 2>>"$lavoro/j.log" >/dev/null
confronta "--csv /dev/stderr 2>> j.log" $? 0 "$lavoro/j.log" "$lavoro/prima" "$lavoro/rif.csv"

# As a user who is not root, from a copy of the program that user can run, wherever
# the build lies; when the tests themselves are not run by root, as that user.
mkdir "$lavoro/programma" "$lavoro/dati"
cp "$risolvi" "$lavoro/programma/numerello-risolvi"
chmod 755 "$lavoro/programma" "$lavoro/programma/numerello-risolvi"
altro() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups "$lavoro/programma/numerello-risolvi" "$@"
    else
        "$lavoro/programma/numerello-risolvi" "$@"
    fi
}
protetto=$lavoro/dati/protetto.csv
cp "$lavoro/prima" "$protetto"
chmod 444 "$protetto"
[ "$(id -u)" -ne 0 ] || chown -R 65534:65534 "$lavoro/dati"
printf 'Impossibile scrivere il file "%s": permesso negato\n' "$protetto" >"$lavoro/errore-atteso"
altro --statistiche --csv "$protetto" >/dev/null 2>"$lavoro/errore"
confronta "file protetto" $? 2 "$lavoro/errore" "$lavoro/errore-atteso"
confronta "file protetto, contenuto" 0 0 "$protetto" "$lavoro/prima"

# Root replacing a user's private file: the user's still, private still.
if [ "$(id -u)" -eq 0 ]; then
    privato=$lavoro/dati/privato.csv
    cp "$lavoro/prima" "$privato"
    chown 65534:65534 "$privato"
    chmod 600 "$privato"
    "$risolvi" --statistiche --csv "$privato" >/dev/null 2>"$lavoro/errore"
    confronta "file d'altri da root" $? 0 "$privato" "$lavoro/rif.csv"
    [ "$(stat -c '%u:%g %a' "$privato")" = "65534:65534 600" ] ||
        sbaglio "file d'altri da root: $(stat -c '%u:%g %a' "$privato") invece di 65534:65534 600"
else
    echo "file d'altri da root: saltato, non si è root"
fi

# interrotto SIGNAL NUMBER: the signal while the table is computed, its new files
# already beside the targets; the command ends by the signal and the folder is empty.
interrotto() {
    segnale=$1 numero=$2
    cartella=$lavoro/$segnale
    mkdir "$cartella"
    # A background job would have SIGINT ignored, and the program leaves it so.
    env --default-signal="$segnale" "$risolvi" --statistiche --csv "$cartella/tabella.csv" \
        --grafico "$cartella/grafico.png" >/dev/null 2>&1 &
    pid=$!
    for passo in $(seq 200); do
        [ "$(ls -A "$cartella" | wc -l)" -lt 2 ] || break
        sleep 0.02
    done
    kill -s "$segnale" "$pid"
    wait "$pid" 2>/dev/null
    stato=$?
    [ "$stato" -eq $((128 + numero)) ] || sbaglio "SIG$segnale: stato $stato invece di $((128 + numero))"
    [ -z "$(ls -A "$cartella")" ] || sbaglio "SIG$segnale: restano $(ls -A "$cartella")"
}
interrotto INT 2
interrotto TERM 15
interrotto HUP 1
exit "$fallito"
