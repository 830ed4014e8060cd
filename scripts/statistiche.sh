#!/bin/sh
# Regenerates the tables of how often the game can be won, their CSVs and charts in
# docs/, with Italian separators, from the build in build/: one table per rule set with
# numerello-risolvi, and the chart of both with numerello-confronto.
set -eu
radice=$(cd "$(dirname "$0")/.." && pwd)
docs=$radice/docs
cmake --build "$radice/build" --target numerello-risolvi numerello-confronto >/dev/null
for regole in sinistra libere; do
    nome=statistiche
    [ "$regole" = sinistra ] || nome=statistiche-$regole
    LANG=it_IT.UTF-8 LC_ALL='' "$radice/build/cli/numerello-risolvi" --statistiche --regole "$regole" \
        --csv "$docs/$nome.csv" --grafico "$docs/$nome.png" >"$docs/$nome.txt"
    echo "docs/$nome.txt, docs/$nome.csv, docs/$nome.png"
done
"$radice/build/cli/numerello-confronto" "$docs/confronto.png"
echo "docs/confronto.png"
