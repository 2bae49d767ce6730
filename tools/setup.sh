#!/bin/sh
# Installs the Debian packages the build needs (only those missing), as root or through sudo.
set -e
PACKAGES="build-essential cmake pkg-config libsdl2-dev libsdl2-mixer-dev libbullet-dev libsqlite3-dev
  libspdlog-dev libcli11-dev nlohmann-json3-dev libglm-dev libepoxy-dev libstb-dev fonts-dejavu-core
  libgtest-dev libbenchmark-dev libgl1-mesa-dri libegl-mesa0 xvfb xauth python3
  clang libclang-rt-14-dev appstream desktop-file-utils"
missing=""
for p in $PACKAGES; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
echo "Installing:$missing"
$SUDO apt-get install -y --no-install-recommends $missing || {
  $SUDO apt-get update && $SUDO apt-get install -y --no-install-recommends $missing; }
