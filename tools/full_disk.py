#!/usr/bin/env python3
"""Plays the game on a data folder whose disk fills up, and checks that it goes on: a small tmpfs
is mounted as the data folder (this needs root) and the store gets its first values. Then
  1. the disk is filled but for a little room and the game writes more progress than fits;
  2. the disk is filled to the last byte and the game is started on it;
  3. the space is freed and the game started once more.

Checked: every run exits normally; in 1 the refused writes are logged; in 2 the store is left as
it is (not taken for damaged and moved aside) and the game still sees the saved progress; in 3
the store opens whole, every key holds the value it was last given or the one it had before, and
a new write is saved.

Usage: tools/full_disk.py [--binary build/groundwork]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

FIRST = {"first": 1, "second": 2}
MORE = 3000  # keys written on the full disk: far more than the few free pages hold


def run(binary, data_dir, script_lines, work):
    script = os.path.join(work, "writes.script")
    with open(script, "w") as f:
        f.write("\n".join(script_lines + ["quit"]) + "\n")
    out = subprocess.run([binary, "--headless", "--scene", "Mainmenu", "--script", script, "--print-prefs",
                          "--data-dir", data_dir], capture_output=True, text=True, timeout=120)
    if out.returncode != 0:
        sys.exit(f"the game did not go on (exit {out.returncode}):\n{out.stderr[-2000:]}")
    return json.loads(out.stdout.strip().splitlines()[-1]), out.stderr


def fill(path, leave):
    """Writes a file until only `leave` bytes of the disk are free, or the disk refuses."""
    stat = os.statvfs(os.path.dirname(path))
    room = stat.f_bavail * stat.f_frsize - leave
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_APPEND, 0o600)
    try:
        while room > 0:
            room -= os.write(fd, b"\0" * min(room, 4096))
    except OSError:
        pass
    finally:
        os.close(fd)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(os.path.dirname(__file__), "..", "build", "groundwork"))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="full-disk-") as work:
        disk = os.path.join(work, "disk")
        os.mkdir(disk)
        mount = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m", "tmpfs", disk], capture_output=True, text=True)
        if mount.returncode != 0:
            sys.exit(f"cannot mount a small tmpfs as the data folder (needs root): {mount.stderr.strip()}")
        try:
            data = os.path.join(disk, "data")
            prefs, _ = run(args.binary, data, [f"pref set {k} {v}" for k, v in FIRST.items()], work)
            for k, v in FIRST.items():
                if prefs.get(k) != v:
                    sys.exit(f"{k} = {prefs.get(k)} before the disk filled; expected {v}")

            filler = os.path.join(disk, "filler")
            fill(filler, 96 * 1024)
            writes = ["pref set first 10"] + [f"pref set more{i} {i}" for i in range(MORE)] + ["pref set second 20"]
            prefs, log = run(args.binary, data, writes, work)
            if "failed" not in log:
                sys.exit("no log line says a write failed, yet the disk filled:\n" + log[-2000:])
            kept = sum(1 for i in range(MORE) if f"more{i}" in prefs)
            if kept == MORE:
                sys.exit("every write was kept: the disk never filled")

            fill(filler, 0)
            seen, log = run(args.binary, data, [], work)
            if "left as it is" not in log:
                sys.exit("a store on a full disk was not left alone:\n" + log[-2000:])
            if seen.get("first") not in (1, 10):
                sys.exit(f"on a full disk the game saw first = {seen.get('first')}, not the saved progress")

            os.remove(filler)
            prefs, _ = run(args.binary, data, ["pref set after 1"], work)
            if [f for f in os.listdir(data) if ".corrupt-" in f]:
                sys.exit("the store was found damaged and moved aside")
            for k, old, new in (("first", 1, 10), ("second", 2, 20)):
                if prefs.get(k) not in (old, new):
                    sys.exit(f"{k} = {prefs.get(k)}; expected {old} or {new}")
            for i in range(MORE):
                if prefs.get(f"more{i}", i) != i:
                    sys.exit(f"more{i} = {prefs[f'more{i}']}; expected {i} or nothing")
            if prefs.get("after") != 1:
                sys.exit("with space again, the next write was not saved")
            print(f"full disk: {kept} of {MORE} new keys fitted, the rest were refused and logged; started on the "
                  f"full disk, the game kept the store and saw first = {seen['first']}; with space again the store "
                  f"opened whole (first = {prefs['first']}, second = {prefs['second']}) and saved a new write")
        finally:
            subprocess.run(["umount", disk], check=False)


if __name__ == "__main__":
    main()
