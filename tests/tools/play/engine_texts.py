"""Which of the texts given are not texts of the engine's sources.

   engine_texts.py SOURCE_FOLDER... < TEXTS

Each line of TEXTS is "whole TEXT" (a box's first line, the whole of it) or
"beginning TEXT" (a box's text that the engine completes). A text is the
engine's when some string literal of the sources, its printf holes (%s,
%d ...) filled with other literals of the sources, gives it: whole, as the
literal's first line; a beginning, as the literal's start. Prints each text
that is not, and ends with 1 when there is one.
"""
import pathlib
import re
import sys

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
HOLE = re.compile(r"%[-+ #0-9.]*(?:ll|l|h|z)?[sdiuxXc]")
END = "\0"


def literals(folders):
    found = set()
    for folder in folders:
        for path in pathlib.Path(folder).rglob("*"):
            if path.suffix in (".cpp", ".h"):
                found.update(LITERAL.findall(path.read_text(errors="replace")))
    return found


def begins(text, pieces, fillers):
    """Whether text begins some string made of pieces, a filler between
    each two."""
    piece = pieces[0]
    if len(text) <= len(piece):
        return piece.startswith(text)
    if not text.startswith(piece) or len(pieces) == 1:
        return False
    rest = text[len(piece):]
    for filler in fillers:
        if len(rest) <= len(filler):
            if filler.startswith(rest):
                return True
        elif rest.startswith(filler) and begins(rest[len(filler):], pieces[1:], fillers):
            return True
    return False


def main():
    sources = literals(sys.argv[1:])
    fillers = sorted(sources)
    shapes = [HOLE.split(literal + END) for literal in sources]
    missing = 0
    for line in sys.stdin.read().splitlines():
        kind, _, text = line.partition(" ")
        # A whole text is the literal's first line: the literal ends there,
        # or goes on with a line break.
        starts = [text + END, text + "\\n", text + "\\r"] if kind == "whole" else [text]
        if not any(begins(start, shape, fillers) for start in starts for shape in shapes):
            print(f"{kind} text not in the sources: {text}")
            missing += 1
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
