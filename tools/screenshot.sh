#!/usr/bin/env bash
# Saves what the X display $DISPLAY shows as a picture: screenshot.sh OUT.png
#
# Reads the root window's pixels as they are on the screen. Not xwd -root:
# Wine gives every window of a process one colormap of its own, other than
# the root's, and xwd then reads the screen window by window and leaves a
# window black wherever it lies over another window of the same colormap:
# every pop-up of a program over its own main window came out black.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 OUT.png" >&2; exit 2; }
[ -n "${DISPLAY:-}" ] || { echo "screenshot: no DISPLAY" >&2; exit 2; }
exec import -display "$DISPLAY" -window root "$1"
