#!/usr/bin/env bash
# usage: play-tour.sh SOURCE_ROOT SCREENSHOT
# The Tour sample played as its author plays it, with tools/play.sh and its
# description, on a Wine session and display of the play command's own. Its
# first page moves on by itself after three seconds, so the capture
# shows the second page: its green background (0x60B040, 0xBBGGRR), nothing
# of the first page's light blue, and the white of its list and grid.
set -euo pipefail
root=$1 shot=$2
rm -f "$shot"
env -u QZ_WINE_SESSION -u DISPLAY -u WINEPREFIX QZ_PLAY_SCREENSHOT="$shot" QZ_PLAY_SECONDS=6 \
  "$root/tools/play.sh" "$root/samples/Tour/Tour.lua"

# Pixels of one colour (#RRGGBB) in the capture.
pixels() {
  convert "$shot" -format %c histogram:info:- |
    awk -v colour="$1" '$0 ~ colour {sub(":", "", $1); n += $1} END {print n + 0}'
}
status=0
expect() { # what, colour, least, most
  local n; n=$(pixels "$2")
  if [ "$n" -lt "$3" ] || [ "$n" -gt "$4" ]; then
    echo "FAIL: $1: $n pixels of $2, expected $3 to $4" >&2
    status=1
  else
    echo "ok: $1: $n pixels of $2"
  fi
}
# The page is 480 x 320; its list, grid, label and buttons cover a third.
expect "the second page's background" "#40B060" 80000 153600
expect "the first page's background" "#E0F0FF" 0 0
expect "the list and the grid cells" "#FFFFFF" 10000 153600
exit $status
