#!/usr/bin/env bash
# usage: tools/play-offscreen.sh ENGINE.exe OPENBOXES.exe SHOT.png
# Plays a published engine (run in its own folder) on a private Xvfb
# display, as tools/play.sh does without a $DISPLAY: the screen is saved as a
# picture, the message boxes the engine shows then are told on the terminal
# with their texts, and the engine is closed. Ends with 1 when one of them is
# one of the engine's error boxes, which only the picture would show
# otherwise, or when the engine ended (or crashed) before its boxes were
# read; the boxes a project shows itself end it with 0, but for those in the
# engine's words (tools/tell-boxes.sh; tools/play.sh --help says which).
# It plays on play's own Wine prefix (tools/play.sh --help), or in the Wine
# session it runs in.
set -euo pipefail
[ $# -eq 3 ] || { sed -n '2p' "$0" >&2; exit 2; }
engine=$1 openboxes=$(realpath "$2") shot=$(realpath -m "$3")
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$(dirname "$engine")"
boxes=$(mktemp "${TMPDIR:-/tmp}/qz-play-boxes.XXXXXX")
ended=$(mktemp "${TMPDIR:-/tmp}/qz-play-ended.XXXXXX")
trap 'rm -f "$boxes" "$ended"' EXIT

# The seconds count from the engine's first window on the screen (the
# private display is black until then): a loaded machine takes many more
# seconds than a quiet one to get there, and a fixed wait saved a black
# picture. After two minutes the picture is taken as the screen is.
# An engine that is no longer running once its boxes are read ended by
# itself: its exit code is kept, as the boxes read tell nothing then.
"$root/tools/wine-harness.sh" --prefix play --host bash -c '
  harness=$1 shot=$2 engine=$3 screenshot=$4 openboxes=$5 boxes=$6 ended=$7
  "$harness" "$engine" & running=$!
  for _ in $(seq 240); do
    sleep 0.5
    kill -0 "$running" 2>/dev/null || break
    "$screenshot" "$shot" && [ "$(convert "$shot" -format "%[fx:maxima>0]" info:)" = 1 ] && break
  done
  ! kill -0 "$running" 2>/dev/null || sleep "${QZ_PLAY_SECONDS:-4}"
  "$screenshot" "$shot"
  "$harness" "$openboxes" "$engine" >"$boxes"
  if kill "$running" 2>/dev/null; then
    wait "$running" || true
  else
    wait "$running" && echo 0 >"$ended" || echo $? >"$ended"
  fi' \
  play "$root/tools/wine-harness.sh" "$shot" "$(basename "$engine")" "$root/tools/screenshot.sh" "$openboxes" \
  "$boxes" "$ended"
echo "screenshot: $shot"

# The boxes with their texts, the engine's error boxes told apart.
status=0
"$root/tools/tell-boxes.sh" "$boxes" || status=$?
[ "$status" -le 1 ] || exit "$status"
if [ -s "$ended" ]; then
  echo "play: the engine ended by itself, with exit code $(cat "$ended"), before its message boxes were read"
  status=1
fi
exit $status
