#!/usr/bin/env python3
"""The tree is built in layers, bottom up: platform, support, ui, objects,
core, script. A file may include from its own layer and the layers below it,
never from one above: so each layer builds, links and is tested without the
ones above it. This check reads every #include "..." of the .h, .cpp and .rc
files under the layers, lists each that reaches up and fails.

Rules are named "<layer>:<layer above>", e.g. "objects:core". --skip NAME
leaves out a rule by its name, or every file under a folder by its path.

It then prints the run's document in figures (document_figures.py) and
fails as well when the process-wide document pointer is named on more lines
than its ceiling, or on any line under script/.

Usage: layers.py [--skip NAME]... SOURCE_ROOT"""
import argparse
import pathlib
import re
import sys

import document_figures

LAYERS = ["platform", "support", "ui", "objects", "core", "script"]
SUFFIXES = {".h", ".cpp", ".rc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')

# The program itself assembles every layer: it hands the script libraries to
# the engine and puts their dialogs into its resources.
ALLOWED = {("core/app", "script")}


def is_under(path, folder):
    return path == folder or path.startswith(folder + "/")


def rule_broken(path, included):
    """The name of the rule the include breaks, or None."""
    layer = path.split("/")[0]
    target = included.split("/")[0]
    if target not in LAYERS or LAYERS.index(target) <= LAYERS.index(layer):
        return None
    if any(is_under(path, folder) and target == allowed for folder, allowed in ALLOWED):
        return None
    return f"{layer}:{target}"


def findings(root):
    for layer in LAYERS:
        for file in sorted((root / layer).rglob("*")):
            if file.suffix not in SUFFIXES:
                continue
            path = file.relative_to(root).as_posix()
            for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                rule = match and rule_broken(path, match.group(1))
                if rule:
                    yield path, number, rule, match.group(1)


def main(argv):
    parser = argparse.ArgumentParser(description="Lists includes that reach up a layer.")
    parser.add_argument("root", type=pathlib.Path)
    parser.add_argument("--skip", action="append", default=[], metavar="NAME",
                        help="a rule (e.g. core:script) or a folder (e.g. core/script) left out")
    args = parser.parse_args(argv)
    found = [f"{path}:{number}: includes {included} ({rule})"
             for path, number, rule, included in findings(args.root)
             if rule not in args.skip and not any(is_under(path, skip) for skip in args.skip)]
    print("\n".join(found) if found else "every include stays in its layer or below")
    figures, over = document_figures.report(args.root)
    for line in figures:
        print(line)
    return 1 if found or over else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
