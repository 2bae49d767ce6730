#!/bin/sh
# Set up, build and start the game. Extra arguments go to the game.
set -e
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target groundwork
exec build/groundwork "$@"
