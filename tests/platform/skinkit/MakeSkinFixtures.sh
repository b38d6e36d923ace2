#!/bin/sh
# Writes the skin files of the skin tests into $1: Skins.zip with the
# settings "Blue" and "Garbage", a zip whose one entry is too large, and a
# file that is no zip at all.
set -eu
out=$1
mkdir -p "$out/src"
cd "$out/src"
cat > Blue.ini <<'INI'
; A blue skin: white boxes with a blue frame, orange under the pointer.
[Button]
Face=#FFFFFF
Border=#0000FF
Mark=#0000C0
HotFace=#FFC080
HotBorder=#FF8000
HotMark=#0000C0
[Menu]
Background=#E0E8FF
Text=#000040
Highlight=#3060C0
HighlightText=#FFFFFF
GrayText=#808080
FontName=Verdana
FontSize=10
INI
printf '[Button]\nFace=not a colour\n' > Garbage.ini
rm -f ../Skins.zip ../Huge.zip
zip -q ../Skins.zip Blue.ini Garbage.ini
head -c 70000 /dev/zero | tr '\0' ';' > Huge.ini
zip -q ../Huge.zip Huge.ini
printf 'this is no zip\n' > ../NoZip.zip
