#!/bin/sh
# Writes the picture fixtures of the page-object tests into $1 with
# ImageMagick.
set -eu
out=$1
mkdir -p "$out"
cd "$out"
# Three grey bands, 10 pixels wide each: 229, 230 and 255.
convert -size 10x10 xc:"rgb(229,229,229)" xc:"rgb(230,230,230)" xc:"rgb(255,255,255)" +append +repage PNG24:bands.png
convert -size 20x20 xc:white PNG24:white.png
# A red square on a clear background: opaque from 10 to 29 in both directions.
convert -size 40x40 xc:none -fill red -draw "rectangle 10,10 29,29" PNG32:shape.png
# Left half red, right half the GIF's transparent index.
convert -size 10x20 xc:red -size 10x20 xc:white +append -transparent white trans.gif
convert -size 7x5 xc:"rgb(10,20,30)" PNG24:rgb24.png
convert -size 7x5 xc:"rgba(10,20,30,0.5)" PNG32:rgba32.png
printf 'this is no picture\n' > notapicture.png
# Scroll-bar skin strips: cells of t x t side by side, cell i in
# rgb(10 + 12i, 200 - 9i, 53i mod 256). 19 cells of 20 and of 48 are skins;
# 19 cells of 49 are too thick, 20 cells of 20 are not 19.
strip() {
    cells=""
    i=0
    while [ "$i" -lt "$3" ]; do
        cells="$cells xc:rgb($((10 + 12 * i)),$((200 - 9 * i)),$((i * 53 % 256)))"
        i=$((i + 1))
    done
    # shellcheck disable=SC2086
    convert -size "$2x$2" $cells +append +repage -strip "PNG24:$1"
}
strip sb_t20.png 20 19
strip sb_t48.png 48 19
strip sb_t49.png 49 19
strip sb_w400.png 20 20
cp notapicture.png sb_nopicture.png
# Button images: a red square as a 32-bit icon, PNG, BMP and GIF; a blue
# icon at half alpha, whose colour blends with the button's face.
convert -size 16x16 xc:"rgba(255,0,0,1)" -alpha on PNG32:btn_red_src.png
convert btn_red_src.png btn_red.ico
convert -size 16x16 xc:red PNG24:btn_red.png
convert -size 16x16 xc:red BMP3:btn_red.bmp
convert -size 16x16 xc:red btn_red.gif
convert -size 16x16 xc:"rgba(0,0,255,0.5)" -alpha on PNG32:btn_half_src.png
convert btn_half_src.png btn_half.ico
# Slide shows: plain colours, a picture of four coloured quarters, a folder
# to fill from (a JPEG named before a BMP), and a PNG whose header claims
# 20000 x 20000 pixels.
convert -size 40x30 xc:red PNG24:red.png
convert -size 40x30 xc:lime PNG24:green.png
convert -size 40x30 xc:blue PNG24:blue.png
convert \( -size 100x100 xc:red -size 100x100 xc:lime +append \) \
        \( -size 100x100 xc:blue -size 100x100 xc:yellow +append \) -append +repage PNG24:quadrants.png
mkdir -p fill
convert -size 8x8 xc:red fill/b.jpg
convert -size 8x8 xc:blue BMP3:fill/a.bmp
python3 - <<'PY'
import struct, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
header = struct.pack(">IIBBBBB", 20000, 20000, 8, 2, 0, 0, 0)
rows = zlib.compress(b"\0" * 64)
open("huge.png", "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", rows) + chunk(b"IEND", b""))
PY
# Video control-bar skin strips, cells as above: 15 cells of 16 and of 32
# are skins; 16 cells of 20 are too wide, 15 cells of 49 too thick.
strip vt_s240.png 16 15
strip vt_s480.png 32 15
strip vt_s320.png 20 16
strip vt_s735.png 49 15
# A strip of 15 cells of 16, all clear but for a red 2 x 2 dot in the
# first cell's top-left corner.
convert -size 240x16 xc:none -fill red -draw "rectangle 0,0 1,1" PNG32:vt_clear.png
cp notapicture.png vt_nopicture.png
# A video mask whose left half is black (cut away) and right half white.
convert -size 100x100 xc:black -size 100x100 xc:white +append +repage PNG24:vmask_half.png
