#!/bin/sh
# Installs the Debian packages that building, running and testing need, and only
# those that are missing; through sudo when not run as root.
set -eu

pacchetti="g++ cmake make pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev
qt6-base-dev qt6-translations-l10n libqt6sql6-sqlite qt6-charts-dev qt6-multimedia-dev libqt6opengl6-dev fonts-wine qt6ct xvfb openbox xdotool x11-utils imagemagick sqlite3 libxcb1-dev
qt6-websockets-dev libqrencode-dev libicu-dev chromium chromium-driver python3-selenium
python3-pyatspi at-spi2-core dbus-daemon dbus-bin
clang libclang-rt-14-dev
desktop-file-utils appstream dpkg-dev file libxml2-utils help2man locales man-db groff-base lintian"

mancanti=""
for p in $pacchetti; do
    if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
        mancanti="$mancanti $p"
    fi
done
[ -z "$mancanti" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    come=""
elif command -v sudo >/dev/null 2>&1; then
    come="sudo"
else
    echo "Mancano i pacchetti:$mancanti; serve root o sudo per installarli." >&2
    exit 1
fi
echo "Installo:$mancanti"
$come apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $come apt-get install -y -qq --no-install-recommends $mancanti
