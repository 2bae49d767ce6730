#!/usr/bin/env python3
"""Keeps every JSON file of data/ and samples/ in one hand-editable layout.

A value goes on one line when it fits in WIDTH columns; otherwise its members go one per line,
each again on one line when it fits. Number arrays that are too long for one line are filled
line by line rather than one number per line. A comment block at the top of a file (lines
starting with //, as in the controls settings players copy) is kept as it is.

  tools/format_data.py            rewrite every file that is not in the layout
  tools/format_data.py --check    list the files that are not in it; exit status 1 if any
  tools/format_data.py FILE...    only these files
"""
import json
import pathlib
import sys

WIDTH = 200
INDENT = 2
ROOT = pathlib.Path(__file__).resolve().parent.parent
FOLDERS = ("data", "samples")


def inline(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def is_number_list(value):
    return isinstance(value, list) and value and all(
        isinstance(v, (int, float)) and not isinstance(v, bool) for v in value)


def layout(value, column, prefix, depth=0):
    """The text of value, starting at column after prefix (a member's key), ending before
    a possible trailing comma."""
    one = prefix + inline(value)
    if depth > 0 and column + len(one) + 1 <= WIDTH:
        return one
    pad = " " * (column + INDENT)
    if is_number_list(value):
        lines, line = [], ""
        for v in value:
            item = inline(v)
            if line and len(pad) + len(line) + len(item) + 2 > WIDTH:
                lines.append(line + ",")
                line = ""
            line += (" " if line else "") + item
        lines.append(line)
        return prefix + "[\n" + "\n".join(pad + l for l in lines) + "\n" + " " * column + "]"
    if isinstance(value, dict) and value:
        members = [layout(v, column + INDENT, inline(k) + ": ", depth + 1) for k, v in value.items()]
        return prefix + "{\n" + ",\n".join(pad + m for m in members) + "\n" + " " * column + "}"
    if isinstance(value, list) and value:
        items = [layout(v, column + INDENT, "", depth + 1) for v in value]
        return prefix + "[\n" + ",\n".join(pad + i for i in items) + "\n" + " " * column + "]"
    return one


def split_header(text):
    """The leading // comment lines (kept verbatim) and the JSON body."""
    lines = text.splitlines(keepends=True)
    n = 0
    while n < len(lines) and lines[n].lstrip().startswith("//"):
        n += 1
    return "".join(lines[:n]), "".join(lines[n:])


def formatted(text):
    header, body = split_header(text)
    return header + layout(json.loads(body), 0, "") + "\n"


def data_files():
    for folder in FOLDERS:
        yield from sorted((ROOT / folder).rglob("*.json"))


def main(args):
    check = "--check" in args
    files = [pathlib.Path(a) for a in args if a != "--check"] or list(data_files())
    wrong = []
    for path in files:
        text = path.read_text(encoding="utf-8")
        try:
            want = formatted(text)
        except json.JSONDecodeError as e:
            print(f"{path}: not JSON: {e}", file=sys.stderr)
            return 2
        if want == text:
            continue
        wrong.append(path)
        if not check:
            path.write_text(want, encoding="utf-8")
    for path in wrong:
        rel = path.resolve().relative_to(ROOT) if path.resolve().is_relative_to(ROOT) else path
        print(f"{rel}: {'not in the data layout (run tools/format_data.py)' if check else 'reformatted'}")
    return 1 if check and wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
