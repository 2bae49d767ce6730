#!/usr/bin/env python3
"""The folders of the game and which folders each may include: the one table behind the
README's "Layout" and the Layering test.

  tools/layers.py --check     every #include "folder/..." of src/ is an allowed edge, and the
                              README's Layout block is the one printed from this table
  tools/layers.py --readme    rewrite the README's Layout block from this table
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# folder, what it holds, the folders it may include (besides itself)
SOURCE_FOLDERS = [
    ("platform", "engine layer (objects, components, routines, scenes, reflection, store, log, physics, rendering, "
                 "UI, audio, animation, input, service stand-ins); no game code", []),
    ("common", "the game's shared vocabulary: stored keys, tag names, the table of level rules, SetShown, "
               "list lookup", ["platform"]),
    ("level", "play scene: gameplay controller, level setup, worker, cameras, sounds",
     ["common", "platform", "tasks", "machines", "ads", "store"]),
    ("tasks", "task zones, vehicle markers, cut scenes, checkpoints", ["common", "platform", "level", "machines"]),
    ("machines", "machine tools: excavator arm, digging probe and drive model, dumper bed, loading area, forklift, "
                 "bulldozer blade, small movers", ["common", "platform", "level"]),
    ("terrain", "digging, brick walls", ["common", "platform", "level", "machines"]),
    ("frontend", "splash and menu scenes: main menu, level grid, modes, settings, loading, cross-promotion cards",
     ["common", "platform", "ads", "store"]),
    ("ads", "medium rectangle, interstitial and rewarded flows, AdMob tiers, app-open ad", ["common", "platform"]),
    ("store", "review prompt and update check (over the stand-ins of platform/services)", ["common", "platform"]),
    ("app", "main(), command line, which services a run gets, autopilot (a level's own play in autopilot_<job>.cpp)",
     ["common", "platform", "level", "tasks", "machines", "terrain", "frontend", "ads", "store"]),
]

# Two-way edges the design wants: the gameplay controller and the components that report to it.
TWO_WAY = {
    ("level", "tasks"): "the gameplay controller and its task components",
    ("level", "machines"): "the controller's tool buttons and the tools that end a level",
}

OTHER_FOLDERS = [
    ("samples", "one-feature scenes that double as smoke tests"),
    ("data", "scenes, levels (one file each), prefabs, materials, settings (links, controls)"),
    ("tools", "set-up, test and play scripts; the data formatter (format_data.py); the layering table (layers.py)"),
    ("tests", "mirrors src/; tests/scenarios holds headless playthroughs"),
    ("bench", "Google Benchmark programs; first_frame.sh times start to the first menu frame in a window; "
              "headless_run.py times a headless autopilot run of a level against real time"),
    ("fuzz", "libFuzzer targets for the loaders and the script parser (run by tools/fuzz.sh)"),
    ("packaging", "desktop entry and AppStream metadata for installs (the icon is drawn by tools/make_icon.cpp)"),
    ("docs", "screenshots of the game, before and after, with how each was taken"),
]

WIDTH = 100
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/', re.MULTILINE)


def wrap(first, text, indent):
    lines, line = [], first
    for word in text.split():
        if len(line) + 1 + len(word) > WIDTH and line.strip():
            lines.append(line.rstrip())
            line = " " * indent
        line += ("" if line.endswith(" ") or not line else " ") + word
    lines.append(line.rstrip())
    return lines


def layout_block():
    indent = 16
    out = ["```"]
    for name, what, uses in SOURCE_FOLDERS:
        if not (ROOT / "src" / name).is_dir():
            continue  # printed once the folder exists
        out += wrap(f"src/{name}/".ljust(indent), what, indent)
        out.append(" " * indent + "→ " + (", ".join(uses) if uses else "nothing of the game"))
    for name, what in OTHER_FOLDERS:
        out += wrap(f"{name}/".ljust(indent), what, indent)
    out.append("```")
    out.append("")
    text = ("A folder includes its own files and those of the folders after its arrow, nothing else (the "
            "`Layering` test reads every `#include`). Two edges run both ways on purpose: ")
    text += "; ".join(f"`{a}` ↔ `{b}` ({why})" for (a, b), why in TWO_WAY.items()) + "."
    out += wrap("", text, 0)
    return "\n".join(out)


def readme_parts():
    text = (ROOT / "README.md").read_text(encoding="utf-8")
    start = text.index("## Layout\n") + len("## Layout\n")
    begin = text.index("<!-- layout: tools/layers.py -->", start)
    end = text.index("<!-- /layout -->", begin)
    return text, begin + len("<!-- layout: tools/layers.py -->"), end


def include_faults():
    faults = []
    table = {name: set(uses) for name, _, uses in SOURCE_FOLDERS}
    for folder in sorted(p for p in (ROOT / "src").iterdir() if p.is_dir()):
        name = folder.name
        if name not in table:
            faults.append(f"src/{name}/ is not in the layering table of tools/layers.py")
            continue
        for file in sorted(folder.rglob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            for used in INCLUDE.findall(file.read_text(encoding="utf-8")):
                if used != name and (ROOT / "src" / used).is_dir() and used not in table[name]:
                    faults.append(f"{file.relative_to(ROOT)} includes {used}/: {name} may use only "
                                  f"{', '.join(sorted(table[name])) or 'nothing of the game'}")
    for a, uses in table.items():
        for b in uses:
            if a < b and a in table.get(b, ()) and (a, b) not in TWO_WAY and (b, a) not in TWO_WAY:
                faults.append(f"tools/layers.py: {a} ↔ {b} runs both ways but is not one of the two-way edges")
    return faults


def main(args):
    text, begin, end = readme_parts()
    want = "\n" + layout_block() + "\n"
    if "--readme" in args:
        (ROOT / "README.md").write_text(text[:begin] + want + text[end:], encoding="utf-8")
        return 0
    faults = include_faults()
    if text[begin:end] != want:
        faults.append("README.md: the Layout block is not the one of tools/layers.py (run tools/layers.py --readme)")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
