#!/bin/sh
# Regenerates the table of how often the game can be won, its CSV and its chart in
# docs/, with Italian separators, from the build in build/.
set -eu
radice=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "$radice/build" --target numerello-risolvi >/dev/null
LANG=it_IT.UTF-8 LC_ALL='' "$radice/build/cli/numerello-risolvi" --statistiche \
    --csv "$radice/docs/statistiche.csv" --grafico "$radice/docs/statistiche.png" >"$radice/docs/statistiche.txt"
echo "docs/statistiche.txt, docs/statistiche.csv, docs/statistiche.png"
