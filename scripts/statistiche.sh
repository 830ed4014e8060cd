#!/bin/sh
# Regenerates the tables of how often the game can be won, their CSVs and charts in
# docs/, with Italian separators, from the build in build/: the game's rules with
# numerello-risolvi, the standard rules and the chart of both with numerello-confronto.
set -eu
radice=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "$radice/build" --target numerello-risolvi numerello-confronto >/dev/null
LANG=it_IT.UTF-8 LC_ALL='' "$radice/build/cli/numerello-risolvi" --statistiche \
    --csv "$radice/docs/statistiche.csv" --grafico "$radice/docs/statistiche.png" >"$radice/docs/statistiche.txt"
LANG=it_IT.UTF-8 LC_ALL='' "$radice/build/cli/numerello-confronto" "$radice/docs"
echo "docs/statistiche.txt, docs/statistiche.csv, docs/statistiche.png"
echo "docs/statistiche-libere.txt, docs/statistiche-libere.csv, docs/statistiche-libere.png, docs/confronto.png"
