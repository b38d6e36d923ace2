#!/usr/bin/env python3
"""Writes the engine's page-object cursors as 32 x 32 monochrome .cur files.

Usage: MakeObjectCursors.py OUTDIR

Each picture is drawn below as text: 'X' black, '.' white, ' ' transparent;
'@' marks the hot spot (drawn black). Rows and columns past the drawing are
transparent. 150 is a pointing hand, 162 a magnifier, 165 a loudspeaker; the
others are an arrow with a mark of its own, so that every cursor differs from
the others and from the system's.
"""
import os
import struct
import sys

SIZE = 32

HAND = """
      @X
     X..X
     X..X
     X..X
     X..X
     X..XXX
     X..X..XXX
  XX X..X..X..XX
 X..XX..X..X..X.X
 X...X........X..X
  X..X...........X
  X..............X
   X.............X
   X.............X
    X...........X
    X...........X
     X.........X
     X.........X
     XXXXXXXXXXX
"""

MAGNIFIER = """
     XXXXX
   XX.....XX
  X.........X
 X...........X
 X...........X
X.............X
X.............X
X......@......X
X.............X
X.............X
 X...........X
 X...........X
  X.........XXX
   XX.....XX..XX
     XXXXX X...XX
            XX...XX
             XX...XX
              XX...XX
               XX...X
                XX.XX
                 XXX
"""

LOUDSPEAKER = """
        XX
       X.X        X
      X..X     X   X
     X...X  X   X   X
@XXXX....X   X   X  X
X...X....X   X  X   X
X...X....X   X  X   X
X...X....X   X  X   X
X...X....X   X  X   X
XXXXX....X   X   X  X
     X...X  X   X   X
      X..X     X   X
       X.X        X
        XX
"""

ARROW = """
@
XX
X.X
X..X
X...X
X....X
X.....X
X......X
X.......X
X........X
X.....XXXXX
X..X..X
X.X X..X
XX  X..X
X    X..X
     X..X
      XX
"""

# The marks beside the arrow, one per remaining cursor.
MARKS = {
    148: """
  XXX
  X.X
XXX.XXX
X.....X
XXX.XXX
  X.X
  XXX
""",
    151: """
XXXXXXX
X.....X
X.XXX.X
X.X X.X
X.XXX.X
X.....X
XXXXXXX
""",
    156: """
  XXX
 X...X
X.....X
X.....X
X.....X
 X...X
  XXX
""",
    159: """
   X
  X.X
 X...X
X.....X
XXXXXXX
""",
    163: """
   X
  X.X
 X...X
X.....X
 X...X
  X.X
   X
""",
    164: """
XX   XX
X.X X.X
 X.X.X
  X.X
 X.X.X
X.X X.X
XX   XX
""",
    166: """
XXXXXXX
X.....X
XXXXXXX

XXXXXXX
X.....X
XXXXXXX
""",
}


def parse(art):
    return [line for line in art.split("\n")[1:-1]]


def stamp(grid, art, left, top):
    """Draws `art` into `grid` at (left, top); returns the hot spot if marked."""
    hotspot = None
    for y, line in enumerate(parse(art)):
        for x, c in enumerate(line):
            if c == " ":
                continue
            grid[top + y][left + x] = "X" if c == "@" else c
            if c == "@":
                hotspot = (left + x, top + y)
    return hotspot


def cursor_file(grid, hotspot):
    """A .cur file of one 32 x 32 monochrome image."""
    def rows(bit_of):
        data = b""
        for y in reversed(range(SIZE)):  # bottom-up
            bits = 0
            for x in range(SIZE):
                bits = (bits << 1) | bit_of(grid[y][x])
            data += struct.pack(">I", bits)
        return data

    xor_mask = rows(lambda c: 1 if c == "." else 0)
    and_mask = rows(lambda c: 1 if c == " " else 0)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0,
                         len(xor_mask) + len(and_mask), 0, 0, 2, 2)
    palette = struct.pack("<II", 0x000000, 0xFFFFFF)
    image = header + palette + xor_mask + and_mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, hotspot[0], hotspot[1],
                        len(image), 6 + 16)
    return directory + entry + image


def picture(*stamps):
    grid = [[" "] * SIZE for _ in range(SIZE)]
    hotspot = None
    for art, left, top in stamps:
        hotspot = stamp(grid, art, left, top) or hotspot
    return grid, hotspot


def cursors():
    yield 150, picture((HAND, 8, 1))
    yield 162, picture((MAGNIFIER, 2, 2))
    yield 165, picture((LOUDSPEAKER, 2, 8))
    for number, mark in MARKS.items():
        yield number, picture((ARROW, 0, 0), (mark, 14, 18))


def main():
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    for number, (grid, hotspot) in cursors():
        with open(os.path.join(outdir, "cursor%d.cur" % number), "wb") as f:
            f.write(cursor_file(grid, hotspot))


if __name__ == "__main__":
    main()
