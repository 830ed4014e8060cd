#!/bin/sh
# Builds the fuzzers with clang into build-fuzz and runs each on a bounded number of
# inputs, starting from the seed corpus. Fails on any crash, sanitizer report or
# disagreement with the model; the input that caused it is kept in build-fuzz/scoperte.
set -eu
radice=$(cd "$(dirname "$0")/.." && pwd)
costruzione="$radice/build-fuzz"

cmake -S "$radice/fuzz" -B "$costruzione" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$costruzione" -j 2

mkdir -p "$costruzione/scoperte"
# bersaglio:inputs. The readers are cheap; a game given as arguments may cost a search;
# the match's messages and names go through Qt's JSON and ICU, a few thousand a second.
for voce in risposta:2000000 risolvi:1000000 espressione:300000 sfida:200000; do
    bersaglio=${voce%%:*}
    quanti=${voce#*:}
    lavoro="$costruzione/lavoro/$bersaglio"
    registro="$costruzione/fuzz-$bersaglio.log"
    rm -rf "$lavoro"
    mkdir -p "$lavoro"
    inizio=$(date +%s)
    if ! "$costruzione/fuzz-$bersaglio" -runs="$quanti" -max_len=4096 -timeout=20 \
            -print_final_stats=1 -artifact_prefix="$costruzione/scoperte/$bersaglio-" \
            "$lavoro" "$radice/fuzz/corpus/$bersaglio" >"$registro" 2>&1; then
        tail -n 60 "$registro" >&2
        echo "fuzz-$bersaglio: errore (registro completo in $registro)" >&2
        exit 1
    fi
    eseguiti=$(sed -n 's/^stat::number_of_executed_units: *//p' "$registro")
    echo "fuzz-$bersaglio: $eseguiti input in $(( $(date +%s) - inizio )) s, nessun errore"
    grep -E '^(partite|risposte|messaggi) valid' "$registro" || true
done
