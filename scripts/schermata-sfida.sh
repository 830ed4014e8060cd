#!/bin/bash
# Takes the picture of a player's page during a round, for the README: a phone held
# upright (390×844 at twice the density), one step made and the next one being chosen,
# served by the test host on 127.0.0.1 and shown by headless Chromium.
#
#   ./scripts/schermata-sfida.sh [FILE]
set -euo pipefail

radice=$(cd "$(dirname "$0")/.." && pwd)
destinazione=${1:-$radice/docs/sfida-telefono.png}
costruzione=${COSTRUZIONE:-$radice/build}

cmake -S "$radice" -B "$costruzione" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$costruzione" -j 2 --target numerello-test-ospite
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
/usr/bin/python3 "$radice/tests/sfida-browser.py" "$costruzione/tests/numerello-test-ospite" "$lavoro" \
    --schermata "$destinazione"
