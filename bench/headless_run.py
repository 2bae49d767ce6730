#!/usr/bin/env python3
"""How many times faster than real time a headless autopilot run of a level is, as a whole
process: start, building the scene, playing the level to its win, and exit.

Runs the game RUNS times (after one warm-up run) and prints the median wall time, the level's
simulated time and their ratio.
Usage: bench/headless_run.py [--binary build/groundwork] [--level 1] [--mode 0] [--runs 21]
"""
import argparse
import json
import statistics
import subprocess
import tempfile
import time


def run(binary, level, mode, data):
    started = time.perf_counter()
    out = subprocess.run([binary, "--headless", "--autopilot", "--level", str(level), "--mode", str(mode),
                          "--data-dir", data], capture_output=True, text=True, check=True).stdout
    wall = time.perf_counter() - started
    report = json.loads(out.strip().splitlines()[-1])
    if not report["won"]:
        raise SystemExit(f"level {level} mode {mode} was not won: {report}")
    return wall, report["simulatedSeconds"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default="build/groundwork")
    parser.add_argument("--level", type=int, default=1)
    parser.add_argument("--mode", type=int, default=0)
    parser.add_argument("--runs", type=int, default=21)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as data:
        run(args.binary, args.level, args.mode, data)
        results = [run(args.binary, args.level, args.mode, data) for _ in range(args.runs)]
    wall = statistics.median(w for w, _ in results)
    simulated = results[0][1]
    print(f"level {args.level} mode {args.mode}: {simulated:.2f} s simulated, median wall {wall * 1000:.1f} ms "
          f"of {args.runs} runs: {simulated / wall:.0f} times real time")


if __name__ == "__main__":
    main()
