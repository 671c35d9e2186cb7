#!/bin/sh
# Debian 12 packages needed to build, test and run. Safe to run again.
set -eu
PKGS="build-essential cmake ninja-build pkg-config git libgtest-dev libgmock-dev libbenchmark-dev \
 libbullet-dev librecast-dev libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0 \
 libimgui-dev libstb-dev libopenal-dev libglm-dev nlohmann-json3-dev libsqlite3-dev sqlite3 \
 fonts-wqy-microhei fontconfig xvfb xauth"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
