#!/usr/bin/env python3
"""A test program gets more time in one way only: the TIMEOUT of qz_test (and
of the helpers that call it). A limit set again afterwards with
set_tests_properties is easy to miss beside the one qz_test sets, and is lost
when the program becomes ISOLATED (its cases are CTest's tests then, not the
program). This check lists each set_tests_properties that gives a program
made by a qz_*test helper a TIMEOUT, and fails.

Usage: test_limits.py SOURCE_ROOT"""
import os
import pathlib
import re
import sys

SKIPPED = {"build", ".git"}
PROGRAM = re.compile(r"\bqz_\w*test\(\s*([\w.-]+)")
PROPERTIES = re.compile(r"\bset_tests_properties\(([^)]*)\)")


def cmake_files(root):
    for folder, subfolders, names in os.walk(root):
        subfolders[:] = sorted(name for name in subfolders if name not in SKIPPED)
        for name in sorted(names):
            if name == "CMakeLists.txt" or name.endswith(".cmake"):
                yield os.path.join(folder, name)


def findings(root):
    texts = {path: pathlib.Path(path).read_text(encoding="utf-8") for path in cmake_files(root)}
    programs = {name for text in texts.values() for name in PROGRAM.findall(text)}
    for path, text in texts.items():
        for call in PROPERTIES.finditer(text):
            words = call.group(1).split()
            if "PROPERTIES" not in words:
                continue
            split = words.index("PROPERTIES")
            named = [word for word in words[:split] if word in programs]
            if named and "TIMEOUT" in words[split + 1:]:
                line = text.count("\n", 0, call.start()) + 1
                yield f"{os.path.relpath(path, root)}:{line}: {' '.join(named)}: give qz_test the TIMEOUT"


def main(argv):
    if len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    found = list(findings(argv[0]))
    print("\n".join(found) if found else "every test program takes its limit from qz_test")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
