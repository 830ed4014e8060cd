#!/bin/sh
# Sets up, builds and runs every test.
set -eu
radice=$(cd "$(dirname "$0")/.." && pwd)
"$radice/scripts/dipendenze.sh"

cmake -S "$radice" -B "$radice/build" -DCMAKE_BUILD_TYPE=Release -DNUMERELLO_PROVE_SENZA_OTTIMIZZARE=ON >/dev/null
cmake --build "$radice/build" -j "$(nproc)"
ctest --test-dir "$radice/build" --output-on-failure -j "$(nproc)"
"$radice/scripts/sanitizzato.sh"
"$radice/scripts/fuzz.sh"
