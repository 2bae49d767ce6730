#!/bin/sh
# Builds the fuzz targets with clang in build-fuzz/ and runs each for SECONDS (default 25) from a
# seed corpus of the game's own files in data/ and samples/. Inputs that crash, hang or break a
# loader's promise are kept in build-fuzz/found/<target>/ and fail the run.
# Usage: tools/fuzz.sh [SECONDS]
set -e
cd "$(dirname "$0")/.."
EACH="${1:-25}"
B=build-fuzz
[ -f $B/CMakeCache.txt ] || CC=clang CXX=clang++ cmake -S . -B $B -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGW_FUZZ=ON >/dev/null
cmake --build $B -j"${JOBS:-$(nproc)}" --target scene_fuzz controls_fuzz settings_fuzz script_fuzz >/dev/null

seed() {
  corpus=$B/corpus/$1
  shift
  mkdir -p "$corpus"
  cp "$@" "$corpus/"
}
seed scene data/scenes/*.json data/prefabs/*.json data/levels/*.json samples/*.json
seed controls data/settings/controls.json
seed settings data/settings/*.json
seed script samples/*.script

for t in scene controls settings script; do
  mkdir -p $B/found/$t
  $B/fuzz/${t}_fuzz -max_total_time="$EACH" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix=$B/found/$t/ $B/corpus/$t >$B/found/$t.log 2>&1 \
    || { tail -40 $B/found/$t.log; echo "fuzzing $t found a fault: $B/found/$t/"; exit 1; }
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' $B/found/$t.log | grep -o '[0-9]*$')
  echo "fuzz $t: $runs inputs in ${EACH} s, no fault"
done
