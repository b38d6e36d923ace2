#!/usr/bin/env python3
"""Writes the movie fixtures of the video tests into the folder given.

red-blue.avi: video only, uncompressed 24-bit 64 x 48, 10 frames a second for
2 seconds, red for the first second and blue for the second; red-blue-mjpeg.avi:
the same frames as Motion JPEG, each encoded by ImageMagick. The damaged ones:
a text renamed .avi, the movie cut in its frames, and headers claiming a huge
and a zero frame size.
"""
import struct
import subprocess
import sys
from pathlib import Path

WIDTH, HEIGHT, RATE, FRAMES = 64, 48, 10, 20


def chunk(fourcc, data):
    pad = b"\0" if len(data) % 2 else b""
    return fourcc + struct.pack("<I", len(data)) + data + pad


def riff_list(kind, fourcc, parts):
    data = fourcc + b"".join(parts)
    return kind + struct.pack("<I", len(data)) + data


def frame(bgr):
    row = bytes(bgr) * WIDTH
    return row * HEIGHT


def jpeg(colour):
    return subprocess.run(["convert", "-size", f"{WIDTH}x{HEIGHT}", f"xc:{colour}", "-quality", "90", "jpg:-"],
                          check=True, capture_output=True).stdout


# Uncompressed frames by default; Motion JPEG frames when `mjpeg` is given a
# (red, blue) pair of encoded frames.
def movie(width=WIDTH, height=HEIGHT, mjpeg=None):
    frame_bytes = WIDTH * 3 * HEIGHT
    handler, compression, kind = (b"MJPG", b"MJPG", b"00dc") if mjpeg else (b"DIB ", b"\0\0\0\0", b"00db")
    avih = struct.pack("<IIIIIIIIII4I", 1000000 // RATE, frame_bytes * RATE, 0, 0x10, FRAMES, 0, 1, frame_bytes,
                       width, height, 0, 0, 0, 0)
    strh = b"vids" + handler + struct.pack("<IHHIIIIIIIIhhhh", 0, 0, 0, 0, 1, RATE, 0, FRAMES, frame_bytes,
                                           0xFFFFFFFF, 0, 0, 0, min(width, 32767), min(height, 32767))
    strf = struct.pack("<IiiHH4sIiiII", 40, width, height, 1, 24, compression, frame_bytes, 0, 0, 0, 0)
    hdrl = riff_list(b"LIST", b"hdrl", [chunk(b"avih", avih),
                                        riff_list(b"LIST", b"strl", [chunk(b"strh", strh), chunk(b"strf", strf)])])
    red, blue = mjpeg if mjpeg else (frame((0, 0, 255)), frame((255, 0, 0)))
    frames = [chunk(kind, red if i < RATE else blue) for i in range(FRAMES)]
    movi = riff_list(b"LIST", b"movi", frames)
    index, offset = [], 4
    for data in frames:
        index.append(kind + struct.pack("<III", 0x10, offset, len(data) - 8))
        offset += len(data)
    return riff_list(b"RIFF", b"AVI ", [hdrl, movi, chunk(b"idx1", b"".join(index))])


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    whole = movie()
    (out / "red-blue.avi").write_bytes(whole)
    (out / "red-blue-mjpeg.avi").write_bytes(movie(mjpeg=(jpeg("red"), jpeg("blue"))))
    (out / "text.avi").write_bytes(b"this is no movie\r\n")
    (out / "truncated.avi").write_bytes(whole[: len(whole) // 3])
    (out / "huge.avi").write_bytes(movie(1 << 30, 1 << 30))
    (out / "zero.avi").write_bytes(movie(0, 0))


if __name__ == "__main__":
    main()
