#!/usr/bin/env python3
"""Every C++ source follows the tree's .clang-format. Lists each file the
formatter would change and fails; `clang-format -i FILE` mends one.

Usage: format.py SOURCE_ROOT"""
import os
import pathlib
import subprocess
import sys

SKIPPED = {"build", ".git"}
BATCH = 200


def sources(root):
    for folder, subfolders, names in os.walk(root):
        subfolders[:] = sorted(name for name in subfolders if name not in SKIPPED)
        for name in sorted(names):
            if name.endswith((".cpp", ".h")):
                yield os.path.relpath(os.path.join(folder, name), root)


def unformatted(root, files):
    found = []
    for i in range(0, len(files), BATCH):
        batch = files[i:i + BATCH]
        run = subprocess.run(["clang-format", "--dry-run", "-Werror", *batch], cwd=root,
                             capture_output=True, text=True)
        if run.returncode == 0:
            continue
        for line in run.stderr.splitlines():
            name = line.split(":", 1)[0]
            if "error: code should be clang-formatted" in line and name not in found:
                found.append(name)
        if not found:
            print(run.stderr, file=sys.stderr)
            return None
    return found


def main(root):
    files = list(sources(root))
    found = unformatted(root, files)
    if found is None:
        return 2
    print("\n".join(f"{name}: not formatted" for name in found) if found else f"{len(files)} files formatted")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1]).resolve()))
