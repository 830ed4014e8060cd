#!/bin/sh
# Sets up, builds and starts Numerello.
set -eu
radice=$(cd "$(dirname "$0")/.." && pwd)
"$radice/scripts/dipendenze.sh"
cmake -S "$radice" -B "$radice/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$radice/build" -j "$(nproc)" --target numerello
exec "$radice/build/numerello"
