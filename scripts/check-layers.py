#!/usr/bin/env python3
"""Fails when a source file includes a header of a folder it may not use.

The rows below are the layer diagram of the architecture, top to bottom: a
folder may include its own headers and those of any row below its own, and
never those of its own row (unless named in SAME_ROW_ALLOWED) or above.
orbit/ and common/text depend on the standard library alone.
"""
import os
import re
import sys

ROWS = [
    ["app", "cli"],
    ["install"],
    ["dialogs", "texttrack", "scan", "graphics"],
    ["import", "print", "radio"],
    ["store"],
    ["common"],
    ["common/text"],
    ["orbit"],
    ["platform/tv"],
    ["platform/bgi"],
    ["platform/dos", "platform/net"],
]
STD_ONLY = {"orbit", "common/text"}
# Same-row uses the diagram allows: the program's main dispatches to the
# command line.
SAME_ROW_ALLOWED = {("app", "cli")}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path, folders):
    """The longest layered folder that path lies in, or None."""
    best = None
    for f in folders:
        if path == f or path.startswith(f + "/"):
            if best is None or len(f) > len(best):
                best = f
    return best


def main(root):
    rank = {f: i for i, row in enumerate(ROWS) for f in row}
    folders = list(rank)
    faults = []
    for f in folders:
        top = os.path.join(root, f)
        if not os.path.isdir(top):
            continue
        for dirpath, _, files in os.walk(top):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root)
                own = folder_of(rel, folders)
                with open(path, encoding="utf-8", errors="replace") as src:
                    for n, line in enumerate(src, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        used = folder_of(m.group(1), folders)
                        if used is None or used == own:
                            continue
                        why = None
                        if own in STD_ONLY:
                            why = f"{own}/ uses the standard library only"
                        elif rank[used] < rank[own]:
                            why = f"{used}/ is a layer above {own}/"
                        elif rank[used] == rank[own] and (own, used) not in SAME_ROW_ALLOWED:
                            why = f"{used}/ is on the same row as {own}/"
                        if why:
                            faults.append(f"{rel}:{n}: includes \"{m.group(1)}\": {why}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layer order")
        return 1
    print("layers: every include follows the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")))
