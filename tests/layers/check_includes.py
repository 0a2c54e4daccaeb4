#!/usr/bin/env python3
"""The folders of the compiler include one another in one direction only.

    check_includes.py ROOT

Each folder may include its own headers and those of the folders below it:
base <- symbols <- pcode <- source <- parser <- driver, and machine/ only
base/.  Prints every include against the grain; exit status 1 if any.
"""
import os
import re
import sys

BELOW = {
    "base": set(),
    "symbols": {"base"},
    "pcode": {"base", "symbols"},
    "source": {"base", "symbols", "pcode"},
    "parser": {"base", "symbols", "pcode", "source"},
    "driver": {"base", "symbols", "pcode", "source", "parser"},
    "machine": {"base"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"', re.M)


def main():
    root = sys.argv[1]
    bad = []
    for folder, allowed in BELOW.items():
        top = os.path.join(root, folder)
        if not os.path.isdir(top):
            continue
        for dirpath, _dirs, files in os.walk(top):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="latin-1") as f:
                    text = f.read()
                for m in INCLUDE.finditer(text):
                    target = m.group(1)
                    if target != folder and target in BELOW and target not in allowed:
                        rel = os.path.relpath(path, root)
                        bad.append(f"{rel}: includes {target}/")
    for line in bad:
        print(line)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
