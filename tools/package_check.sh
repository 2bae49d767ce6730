#!/bin/sh
# Builds the Debian package from a configured build folder, unpacks it into a scratch root and
# starts the game from there: it must find its own files there, not in the source tree.
# Usage: tools/package_check.sh [BUILD_DIR]
set -e
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
ID=io.github.groundwork.Groundwork
rm -f "$BUILD"/groundwork_*.deb
(cd "$BUILD" && cpack -G DEB >cpack.log 2>&1) || { cat "$BUILD/cpack.log"; exit 1; }
DEB=$(ls "$BUILD"/groundwork_*.deb)
ROOT=$(mktemp -d)
trap 'rm -rf "$ROOT"' EXIT
apt-get install --simulate "./$DEB" >/dev/null  # every dependency can be met
dpkg-deb -x "$DEB" "$ROOT"
for f in usr/bin/groundwork usr/share/groundwork/scenes/index.json "usr/share/applications/$ID.desktop" \
         "usr/share/icons/hicolor/256x256/apps/$ID.png" "usr/share/metainfo/$ID.metainfo.xml"; do
  [ -f "$ROOT/$f" ] || { echo "package lacks $f"; exit 1; }
done
desktop-file-validate "$ROOT/usr/share/applications/$ID.desktop"
appstreamcli validate --no-net --strict "$ROOT/usr/share/metainfo/$ID.metainfo.xml" >/dev/null
"$ROOT/usr/bin/groundwork" --version | grep -q '^groundwork [0-9]'
# A few frames of a level, drawn offscreen, from the unpacked tree with the source out of reach.
GAME="$ROOT/usr/bin/groundwork"
env -u GROUNDWORK_DATA_DIR "$GAME" --headless --level 1 --mode 0 --frames 30 --data-dir "$ROOT/save" \
  --screenshot "$ROOT/shot.png" --print-prefs 2>"$ROOT/log" | grep -q '"PlayLevelNumber":1' \
  || { cat "$ROOT/log"; exit 1; }
grep -q "game files in $ROOT/usr/share/groundwork" "$ROOT/log" || { cat "$ROOT/log"; exit 1; }
[ -s "$ROOT/shot.png" ]
echo "package ok: $DEB"
