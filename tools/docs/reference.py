#!/usr/bin/env python3
"""The script reference under docs/ names every script function the engine
registers, and no other: each function is a heading "### `Library.Function`"
in docs/libraries/<Library>.md. This check compares those headings with the
registered names, which a command prints one a line (script_names.exe), and
lists every name registered but not documented and every name documented but
not registered.

It also reads each entry's line "- Last error: ...": either "unchanged", or
items separated by "; ", each "CODE: meaning" with the decimal code and a few
words of what it means. It lists an entry without that line, an item that is
not in that form, a code that docs/errors.md does not list for the
entry's library (or for every library), and one it marks "(never set)".

Where the engine's sources lie beside the docs folder (script/), it reads
in them the codes each library can set (sources.py) and lists a code
errors.md lists for a library that its sources never set, unless the row's
meaning starts with "(never set)", and a code so marked that they set. It
reads there too which optional number arguments take a nil as 0 rather than
as their default. Such an argument says "nil reads 0" after its default in
its entry's "- Arguments:" line unless that default is 0 (where the two
agree), and no other argument says it. The line's arguments are counted in
order, separated by ", " or "; " outside brackets. And it lists every key
of _tblNotificationMessages the engine reads that docs/README.md does not
name in backquotes.

It holds docs/globals.md to the globals the engine's sources set or read by
name (sources.py), both ways: a global the engine sets or reads that no row
of the page's tables names (the backquoted names of a row's first cell),
and a name a row gives that the engine neither sets nor reads. The
libraries' own tables are globals too, but their pages name them: they count
neither way.

With --only, the check looks at the named libraries' functions alone.

Usage: reference.py DOCS_FOLDER [--only LIBRARY[,LIBRARY...]] -- COMMAND [ARGS...]"""
import pathlib
import re
import subprocess
import sys

import sources

HEADING = re.compile(r"^### `([A-Za-z_]\w*)\.([A-Za-z_]\w*)`")
LAST_ERROR = "- Last error:"
ARGUMENTS = "- Arguments:"
NIL_READS_ZERO = "nil reads 0"
ITEM = re.compile(r"^(-?\d+): (.*)$")
# A meaning needs words, and holds no second code (items joined by "," not
# "; ").
MEANING = re.compile(r"[A-Za-z]")
SECOND_CODE = re.compile(r"(^|\s)-?\d+: ")
# A section of errors.md and a row of its table: "| 1300 | meaning |", or a
# range of codes of one meaning, "| 2620 to 2640 | meaning |".
SECTION = re.compile(r"^## (.+?)\s*$")
ROW = re.compile(r"^\|\s*(-?\d+)(?:\s+to\s+(-?\d+))?\s*\|\s*(\S.*)$")
# A row whose meaning starts so lists a code the engine never sets.
NEVER_SET = "(never set)"
# A documented default of 0: "(number, 0)", "[state = 0]", "default 0".
DEFAULT_ZERO = re.compile(r"(?:,|=|;|default) 0\b(?!\.)")
# The section whose codes any library may set.
EVERY_LIBRARY = "Every library"


class Entry:
    def __init__(self, name, place):
        self.name = name
        self.place = place
        self.last_error = None  # (line number, text after the label)
        self.arguments = None  # (place, text after the label)


def entries(docs):
    """Every documented function in page order, with its place and its
    last-error line."""
    found = []
    for page in sorted((docs / "libraries").glob("*.md")):
        entry = None
        for number, line in enumerate(page.read_text().splitlines(), 1):
            match = HEADING.match(line)
            if match:
                entry = Entry(f"{match.group(1)}.{match.group(2)}", f"{page.name}:{number}")
                found.append(entry)
            elif line.startswith("#"):
                entry = None
            elif entry and line.startswith(LAST_ERROR) and entry.last_error is None:
                entry.last_error = (f"{page.name}:{number}", line[len(LAST_ERROR):].strip())
            elif entry and line.startswith(ARGUMENTS) and entry.arguments is None:
                entry.arguments = (f"{page.name}:{number}", line[len(ARGUMENTS):].strip())
    return found


def listed_codes(docs):
    """The codes errors.md lists, by section title: the codes that can be
    set, and those marked never set."""
    sections, never = {}, {}
    path = docs / "errors.md"
    if not path.exists():
        return sections, never
    title = None
    for line in path.read_text().splitlines():
        match = SECTION.match(line)
        if match:
            title = match.group(1)
            sections.setdefault(title, set())
            never.setdefault(title, set())
            continue
        match = ROW.match(line)
        if match and title is not None:
            first = int(match.group(1))
            last = int(match.group(2)) if match.group(2) else first
            marked = match.group(3).startswith(NEVER_SET)
            (never if marked else sections)[title].update(range(first, last + 1))
    return sections, never


def last_error_findings(entry, codes, never):
    if entry.last_error is None:
        yield f"no last-error line: {entry.name} ({entry.place})"
        return
    place, text = entry.last_error
    if text == "unchanged":
        return
    library = entry.name.split(".")[0]
    known = codes.get(library, set()) | codes.get(EVERY_LIBRARY, set())
    for item in text.split("; "):
        match = ITEM.match(item)
        if not match or not MEANING.search(match.group(2)) or SECOND_CODE.search(match.group(2)):
            yield f"last-error item is not 'CODE: meaning': {entry.name} ({place}): {item!r}"
            continue
        if int(match.group(1)) in never.get(library, set()):
            yield f"code errors.md marks never set for {library}: {entry.name} ({place}): {match.group(1)}"
        elif int(match.group(1)) not in known:
            yield f"code not in errors.md for {library}: {entry.name} ({place}): {match.group(1)}"


def source_code_findings(root, codes, never):
    """Each library section's codes against the codes its source can set."""
    paths = sources.library_paths(root)
    for library in sorted(set(codes) & set(paths)):
        settable = sources.settable_codes(root, paths[library])
        for code in sorted(codes[library] - settable - {0}):
            yield f"code in errors.md for {library} that its source never sets: {code}"
        for code in sorted(never[library] & settable):
            yield f"code errors.md marks never set that the source of {library} sets: {code}"


def notification_findings(root, docs):
    path = docs / "README.md"
    text = path.read_text() if path.exists() else ""
    for key in sorted(sources.notification_keys(root)):
        if f"`{key}`" not in text:
            yield f"key of _tblNotificationMessages not in README.md: {key}"


# A table row of docs/globals.md and the backquoted names of its first cell.
GLOBALS_PAGE = "globals.md"
FIRST_CELL = re.compile(r"^\|([^|]*)\|")
NAME = re.compile(r"`([A-Za-z_]\w*)`")


def page_globals(docs):
    path = docs / GLOBALS_PAGE
    names = set()
    if not path.exists():
        return names
    for line in path.read_text().splitlines():
        match = FIRST_CELL.match(line)
        if match:
            names.update(NAME.findall(match.group(1)))
    return names


def globals_findings(root, docs):
    libraries = set(sources.library_paths(root))
    engine = sources.engine_globals(root) - libraries
    listed = page_globals(docs) - libraries
    for name in sorted(engine - listed):
        yield f"global the engine sets or reads that {GLOBALS_PAGE} does not list: {name}"
    for name in sorted(listed - engine):
        yield f"global {GLOBALS_PAGE} lists that the engine neither sets nor reads: {name}"


def argument_list(text):
    """The arguments of an "- Arguments:" line, split at ", " and "; "
    outside brackets."""
    items, depth, start = [], 0, 0
    for index, char in enumerate(text):
        if char in "([":
            depth += 1
        elif char in ")]":
            depth -= 1
        elif depth == 0 and text.startswith((", ", "; "), index):
            items.append(text[start:index])
            start = index + 2
    items.append(text[start:])
    return items


def nil_findings(entry, positions):
    """Findings on the "nil reads 0" marks of the entry, given the positions
    whose nil the engine reads as 0."""
    if entry.arguments is None:
        return
    place, text = entry.arguments
    arguments = argument_list(text)
    for position, argument in enumerate(arguments, 1):
        marked = NIL_READS_ZERO in argument
        needed = position in positions and not DEFAULT_ZERO.search(argument)
        if needed and not marked:
            yield f"argument {position} reads a nil as 0 but does not say '{NIL_READS_ZERO}': {entry.name} ({place})"
        elif marked and not needed:
            yield f"argument {position} says '{NIL_READS_ZERO}' but a nil takes its default: {entry.name} ({place})"
    for position in sorted(p for p in positions if p > len(arguments)):
        yield f"argument {position} reads a nil as 0 but is not listed: {entry.name} ({place})"


def findings(registered, docs, only=None):
    written = entries(docs)
    if only:
        registered = {name for name in registered if name.split(".")[0] in only}
        written = [entry for entry in written if entry.name.split(".")[0] in only]
    places = {}
    for entry in written:
        places.setdefault(entry.name, entry.place)
    for name in sorted(set(registered) - set(places)):
        yield f"registered but not documented: {name}"
    for name in sorted(set(places) - set(registered)):
        yield f"documented but not registered: {name} ({places[name]})"
    codes, never = listed_codes(docs)
    for entry in written:
        yield from last_error_findings(entry, codes, never)
    root = docs.resolve().parent
    if (root / "script").is_dir():
        if only:
            codes = {library: listed for library, listed in codes.items() if library in only}
        yield from source_code_findings(root, codes, never)
        yield from notification_findings(root, docs)
        yield from globals_findings(root, docs)
        nil_reads_zero = sources.nil_reads_zero_positions(root)
        for entry in written:
            yield from nil_findings(entry, nil_reads_zero.get(entry.name, set()))


def main(argv):
    only = None
    if len(argv) >= 3 and argv[1] == "--only":
        only = set(argv[2].split(","))
        argv = argv[:1] + argv[3:]
    if len(argv) < 3 or argv[1] != "--":
        print(__doc__, file=sys.stderr)
        return 2
    listed = subprocess.run(argv[2:], check=True, capture_output=True, text=True).stdout
    registered = {line.strip() for line in listed.splitlines() if line.strip()}
    if not registered:
        print("reference: the command listed no registered function", file=sys.stderr)
        return 1
    found = list(findings(registered, pathlib.Path(argv[0]), only))
    for line in found:
        print(line)
    print(f"reference: {len(registered)} functions registered, {len(found)} findings")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
