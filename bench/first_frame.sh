#!/bin/sh
# Start to the first frame of the main menu in a window, warm: one Xvfb display, a warm-up run,
# then RUNS runs of the game, each stopping after its first frame. Prints each run's figure from
# the game's own log line ("first frame shown N ms after start") and their median.
# Usage: bench/first_frame.sh [BINARY] [RUNS]     (default build/groundwork, 9)
set -e
cd "$(dirname "$0")/.."
BINARY="${1:-build/groundwork}"
RUNS="${2:-9}"
if [ -z "$DISPLAY" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$BINARY" "$RUNS"
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$BINARY" --scene Mainmenu --frames 1 --data-dir "$data" >/dev/null 2>&1
for i in $(seq "$RUNS"); do
  "$BINARY" --scene Mainmenu --frames 1 --data-dir "$data" 2>&1 >/dev/null |
    sed -n 's/.*first frame shown \([0-9]*\) ms after start.*/\1/p'
done | sort -n | awk '{ v[NR] = $1; printf "%s ms\n", $1 } END { printf "median %s ms of %d runs\n", v[int((NR + 1) / 2)], NR }'
