#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments while it writes progress, over and over, and
checks after each kill that the save store opens and every key holds its last or its previous
value.

The game runs headless with a script that counts on from the stored "last": write i goes to
key k(i % KEYS), then "last" = i, one committed write each. So with "last" = L on reopening,
every key holds the newest i <= L of its remainder, except the next key, which may already hold
L + 1. The kill lands anywhere: start-up, opening the store, a scene load, mid-write.

Usage: tools/store_kill.py [--cycles N] [--binary build/groundwork] [--seed S]
"""
import argparse
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

KEYS = 20
WRITES = 4000  # more than a run gets through before the latest kill


def read_store(binary, data_dir):
    out = subprocess.run([binary, "--headless", "--frames", "1", "--print-prefs", "--data-dir", data_dir],
                         capture_output=True, text=True, timeout=60)
    if out.returncode != 0:
        sys.exit(f"the store did not open after a kill (exit {out.returncode}):\n{out.stderr}")
    return json.loads(out.stdout.strip().splitlines()[-1])


def check(prefs):
    if "last" not in prefs:
        return None  # killed before the first counted write
    last = prefs["last"]
    for k in range(KEYS):
        value = prefs.get(f"k{k}")
        newest = last - ((last - k) % KEYS)
        expected = {newest} if newest >= 0 else {None}
        if k == (last + 1) % KEYS:
            expected.add(last + 1)
        if value not in expected:
            sys.exit(f"k{k} = {value} with last = {last}; expected one of {sorted(map(str, expected))}")
    return last


def write_script(path, start):
    with open(path, "w") as f:
        for n, i in enumerate(range(start, start + WRITES)):
            f.write(f"at {n / 600:.4f} pref set k{i % KEYS} {i}\n")
            f.write(f"pref set last {i}\n")
        f.write("quit\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cycles", type=int, default=1000)
    parser.add_argument("--binary", default=os.path.join(os.path.dirname(__file__), "..", "build", "groundwork"))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--max-delay", type=float, default=0.4, help="latest kill, seconds after start")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    with tempfile.TemporaryDirectory(prefix="store-kill-", dir=os.environ.get("STORE_KILL_DIR")) as data_dir:
        script = os.path.join(data_dir, "writes.script")
        last, killed, finished, advanced = None, 0, 0, 0
        started = time.monotonic()
        for cycle in range(args.cycles):
            write_script(script, 0 if last is None else last + 1)
            game = subprocess.Popen([args.binary, "--headless", "--scene", "Mainmenu", "--script", script,
                                     "--data-dir", data_dir], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                game.wait(timeout=rng.uniform(0.0, args.max_delay))
                finished += 1
            except subprocess.TimeoutExpired:
                game.send_signal(signal.SIGKILL)
                game.wait()
                killed += 1
            now = check(read_store(args.binary, data_dir))
            if now is not None and last is not None and now < last:
                sys.exit(f"cycle {cycle}: last went back from {last} to {now}")
            if now != last:
                advanced += 1
            last = now
            aside = [f for f in os.listdir(data_dir) if ".corrupt-" in f]
            if aside:
                sys.exit(f"cycle {cycle}: the store was found damaged and moved aside: {aside}")
        took = time.monotonic() - started
        print(f"{args.cycles} cycles in {took:.0f} s: {killed} killed mid-run, {finished} ran to the end, "
              f"{advanced} moved the counter on; last = {last}; every check passed")


if __name__ == "__main__":
    main()
