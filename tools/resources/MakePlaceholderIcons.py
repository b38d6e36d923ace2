#!/usr/bin/env python3
"""Writes the placeholder painter's icon strip as a 24-bit .bmp file.

Usage: MakePlaceholderIcons.py OUTFILE

A row of 24 x 24 icons on magenta (the transparent colour), in the painter's
order: button, image, video, flash, web, plug-in, PDF, QuickTime.
"""
import struct
import sys

ICON = 24
MAGENTA = (255, 0, 255)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
DARK = (48, 48, 48)


class Icon:
    def __init__(self):
        self.pixels = [[MAGENTA] * ICON for _ in range(ICON)]

    def rect(self, left, top, right, bottom, colour):
        """Fills left..right-1, top..bottom-1."""
        for y in range(top, bottom):
            for x in range(left, right):
                self.pixels[y][x] = colour

    def frame(self, left, top, right, bottom, colour, width=1):
        for i in range(width):
            self.rect(left + i, top + i, right - i, top + i + 1, colour)
            self.rect(left + i, bottom - i - 1, right - i, bottom - i, colour)
            self.rect(left + i, top + i, left + i + 1, bottom - i, colour)
            self.rect(right - i - 1, top + i, right - i, bottom - i, colour)

    def disc(self, cx, cy, radius, colour, inner=-1.0):
        """Pixels whose centre lies between `inner` and `radius` of (cx, cy)."""
        for y in range(ICON):
            for x in range(ICON):
                d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
                if inner < d <= radius:
                    self.pixels[y][x] = colour

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.pixels[round(y0 + (y1 - y0) * i / steps)][round(x0 + (x1 - x0) * i / steps)] = colour


def button():
    icon = Icon()
    icon.rect(1, 5, 23, 19, (200, 200, 208))
    icon.rect(2, 6, 22, 11, (232, 232, 240))
    icon.frame(1, 5, 23, 19, DARK)
    icon.rect(7, 11, 17, 13, (32, 64, 160))
    return icon


def image():
    # A framed picture: a thick dark frame around sky, hill and sun.
    icon = Icon()
    icon.rect(4, 4, 20, 13, (120, 180, 240))
    icon.rect(4, 13, 20, 20, (60, 150, 60))
    icon.disc(15, 8, 2.5, (250, 210, 40))
    icon.frame(1, 1, 23, 23, DARK, width=3)
    return icon


def video():
    icon = Icon()
    icon.rect(3, 1, 21, 23, BLACK)
    for y in range(2, 22, 4):
        icon.rect(4, y, 6, y + 2, WHITE)
        icon.rect(18, y, 20, y + 2, WHITE)
    icon.rect(7, 3, 17, 11, (80, 140, 220))
    icon.rect(7, 13, 17, 21, (80, 140, 220))
    return icon


def flash():
    icon = Icon()
    icon.rect(2, 2, 22, 22, (200, 30, 30))
    icon.frame(2, 2, 22, 22, (120, 0, 0))
    for dx in range(2):
        icon.line(15 + dx, 5, 9 + dx, 12, WHITE)
        icon.line(9 + dx, 12, 15 + dx, 12, WHITE)
        icon.line(15 + dx, 12, 8 + dx, 19, WHITE)
    return icon


def web():
    icon = Icon()
    icon.disc(12, 12, 10.5, (40, 110, 200))
    icon.disc(12, 12, 10.5, (20, 50, 120), inner=9.5)
    icon.rect(2, 11, 22, 12, WHITE)
    icon.rect(11, 2, 12, 22, WHITE)
    icon.disc(12, 12, 5.5, WHITE, inner=4.6)
    return icon


def plugin():
    icon = Icon()
    icon.rect(4, 8, 20, 22, (150, 150, 150))
    icon.frame(4, 8, 20, 22, DARK)
    icon.rect(7, 2, 10, 8, (210, 170, 40))
    icon.rect(14, 2, 17, 8, (210, 170, 40))
    icon.rect(10, 14, 14, 16, DARK)
    return icon


def pdf():
    icon = Icon()
    icon.rect(4, 1, 20, 23, WHITE)
    icon.frame(4, 1, 20, 23, DARK)
    icon.rect(4, 12, 20, 18, (200, 20, 20))
    for y in (4, 7, 10):
        icon.rect(7, y, 17, y + 1, (120, 120, 120))
    return icon


def quicktime():
    icon = Icon()
    icon.disc(12, 12, 10.5, (30, 60, 160))
    icon.disc(11, 11, 6.5, WHITE, inner=4.0)
    for d in range(3):
        icon.line(14 + d, 15, 18 + d, 20, WHITE)
    return icon


ICONS = [button, image, video, flash, web, plugin, pdf, quicktime]


def bitmap_file(icons):
    width = ICON * len(icons)
    stride = (width * 3 + 3) & ~3
    rows = b""
    for y in reversed(range(ICON)):  # bottom-up
        row = b"".join(bytes((b, g, r)) for icon in icons for (r, g, b) in icon.pixels[y])
        rows += row + b"\0" * (stride - len(row))
    info = struct.pack("<IiiHHIIiiII", 40, width, ICON, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    return header + info + rows


def main():
    with open(sys.argv[1], "wb") as f:
        f.write(bitmap_file([make() for make in ICONS]))


if __name__ == "__main__":
    main()
