#!/usr/bin/env bash
# usage: tools/play-offscreen.sh ENGINE.exe OPENBOXES.exe SHOT.png
# Plays a published engine (run in its own folder) on a private Xvfb
# display, as tools/play.sh does without a $DISPLAY: the screen is saved as a
# picture, the message boxes the engine shows then are told on the terminal
# with their texts, and the engine is closed. Ends with 1 when one of them is
# an error box, which only the picture would show otherwise: a script error
# (caption "Error"), an action plug-in that failed to load ("Load Error") or
# a failure of the engine itself (the application's title, "Runtime").
set -euo pipefail
[ $# -eq 3 ] || { sed -n '2p' "$0" >&2; exit 2; }
engine=$1 openboxes=$(realpath "$2") shot=$(realpath -m "$3")
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$(dirname "$engine")"
boxes=$(mktemp "${TMPDIR:-/tmp}/qz-play-boxes.XXXXXX")
trap 'rm -f "$boxes"' EXIT

# The seconds count from the engine's first window on the screen (the
# private display is black until then): a loaded machine takes many more
# seconds than a quiet one to get there, and a fixed wait saved a black
# picture. After two minutes the picture is taken as the screen is.
"$root/tools/wine-harness.sh" --host bash -c '
  harness=$1 shot=$2 engine=$3 screenshot=$4 openboxes=$5 boxes=$6
  "$harness" "$engine" & running=$!
  for _ in $(seq 240); do
    sleep 0.5
    "$screenshot" "$shot" && [ "$(convert "$shot" -format "%[fx:maxima>0]" info:)" = 1 ] && break
  done
  sleep "${QZ_PLAY_SECONDS:-4}"
  "$screenshot" "$shot"
  "$harness" "$openboxes" "$engine" >"$boxes"
  kill "$running" 2>/dev/null || true' \
  play "$root/tools/wine-harness.sh" "$shot" "$(basename "$engine")" "$root/tools/screenshot.sh" "$openboxes" "$boxes"
echo "screenshot: $shot"

# openboxes gives each box's caption, then its text's lines indented.
status=0
while IFS= read -r line; do
  line=${line%$'\r'}
  case $line in
    "  "*) echo "$line" | sed 's/ *$//' ;;
    Error | "Load Error" | Runtime)
      echo "play: the engine shows an error box, \"$line\":"
      status=1
      ;;
    *) echo "play: the engine shows a message box, \"$line\":" ;;
  esac
done <"$boxes"
exit $status
