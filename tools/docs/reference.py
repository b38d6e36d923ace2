#!/usr/bin/env python3
"""The script reference under docs/ names every script function the engine
registers, and no other: each function is a heading "### `Library.Function`"
in docs/libraries/<Library>.md. This check compares those headings with the
registered names, which a command prints one a line (script_names.exe), and
lists every name registered but not documented and every name documented but
not registered.

Usage: reference.py DOCS_FOLDER -- COMMAND [ARGS...]"""
import pathlib
import re
import subprocess
import sys

HEADING = re.compile(r"^### `([A-Za-z_]\w*)\.([A-Za-z_]\w*)`")


def documented(docs):
    """The documented names, each with the file and line that documents it."""
    names = {}
    for page in sorted((docs / "libraries").glob("*.md")):
        for number, line in enumerate(page.read_text().splitlines(), 1):
            match = HEADING.match(line)
            if match:
                names.setdefault(f"{match.group(1)}.{match.group(2)}", f"{page.name}:{number}")
    return names


def findings(registered, docs):
    written = documented(docs)
    for name in sorted(set(registered) - set(written)):
        yield f"registered but not documented: {name}"
    for name in sorted(set(written) - set(registered)):
        yield f"documented but not registered: {name} ({written[name]})"


def main(argv):
    if len(argv) < 3 or argv[1] != "--":
        print(__doc__, file=sys.stderr)
        return 2
    listed = subprocess.run(argv[2:], check=True, capture_output=True, text=True).stdout
    registered = {line.strip() for line in listed.splitlines() if line.strip()}
    if not registered:
        print("reference: the command listed no registered function", file=sys.stderr)
        return 1
    found = list(findings(registered, pathlib.Path(argv[0])))
    for line in found:
        print(line)
    print(f"reference: {len(registered)} functions registered, {len(found)} findings")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
