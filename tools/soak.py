#!/usr/bin/env python3
"""Replays the play scene over and over in one headless process, through the replay button's
operation, and checks that resident memory stops growing: after the first ten replays it may
grow by less than 1 MB in all.

Usage: tools/soak.py [--replays 1000] [--binary build/groundwork]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

SPACING = 0.25  # seconds of the frame clock between replays: the load finishes, the cut scene starts


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--replays", type=int, default=1000)
    parser.add_argument("--binary", default=os.path.join(os.path.dirname(__file__), "..", "build", "groundwork"))
    parser.add_argument("--level", type=int, default=1)
    parser.add_argument("--limit-mb", type=float, default=1.0)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="soak-") as data_dir:
        script = os.path.join(data_dir, "soak.script")
        with open(script, "w") as f:
            for n in range(1, args.replays + 1):
                f.write(f"at {n * SPACING:.2f} call GameMangere.RePlay_function\n")
                if n in (10, args.replays):
                    f.write(f"at {n * SPACING + SPACING / 2:.3f} dump memory\ndump scene\n")
            f.write(f"at {(args.replays + 1) * SPACING:.2f} quit\n")
        out = subprocess.run([args.binary, "--headless", "--level", str(args.level), "--mode", "0", "--script", script,
                              "--data-dir", data_dir], capture_output=True, text=True, timeout=1200)
        if out.returncode != 0:
            sys.exit(f"the game ended with {out.returncode}:\n{out.stderr[-3000:]}")
        lines = [json.loads(l) for l in out.stdout.splitlines() if l.startswith("{")]
        errors = [l for l in lines if "error" in l]
        if errors:
            sys.exit(f"the script was refused: {errors[:3]}")
        memory = [l for l in lines if l.get("dump") == "memory"]
        scenes = [l for l in lines if l.get("dump") == "scene"]
        if len(memory) != 2 or len(scenes) != 2:
            sys.exit(f"expected two memory and scene dumps, got: {lines}")
        replays = scenes[1]["loads"] - scenes[0]["loads"]
        if replays != args.replays - 10:
            sys.exit(f"only {replays} of {args.replays - 10} replays loaded the scene again")
        growth = memory[1]["residentBytes"] - memory[0]["residentBytes"]
        print(f"{args.replays} replays: resident {memory[0]['residentBytes'] / 2**20:.1f} MiB after 10, "
              f"{memory[1]['residentBytes'] / 2**20:.1f} MiB after {args.replays} "
              f"(growth {growth / 2**10:.0f} KiB); objects {memory[0]['objects']} -> {memory[1]['objects']}")
        if growth >= args.limit_mb * 2**20:
            sys.exit(f"resident memory grew by {growth / 2**20:.2f} MiB after the first ten replays")


if __name__ == "__main__":
    main()
