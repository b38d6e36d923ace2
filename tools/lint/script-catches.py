#!/usr/bin/env python3
"""A script error is a C++ exception of Lua's own type: it must pass every
frame between the script function that raises it and the protected call of
the running script. In the code that calls Lua (the script engine, the
document and the script libraries) every catch (...) therefore rethrows what
it caught; this check lists each one that does not and fails.

Usage: script-catches.py SOURCE_ROOT"""
import pathlib
import re
import sys

FOLDERS = ["core/script", "core/document", "script"]
CATCH_ALL = re.compile(r"catch\s*\(\s*\.\.\.\s*\)\s*\{")
RETHROW = re.compile(r"\bthrow\s*;")


def block_end(text, start):
    depth = 1
    i = start
    while depth and i < len(text):
        depth += {"{": 1, "}": -1}.get(text[i], 0)
        i += 1
    return i


def main(root):
    found = []
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            text = path.read_text(errors="replace")
            for match in CATCH_ALL.finditer(text):
                if not RETHROW.search(text, match.end(), block_end(text, match.end())):
                    line = text.count("\n", 0, match.start()) + 1
                    found.append(f"{path.relative_to(root)}:{line}: catch (...) that does not rethrow")
    print("\n".join(found) if found else "every catch (...) rethrows")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1])))
