#!/usr/bin/env bash
# usage: tools/play-offscreen.sh ENGINE.exe OPENBOXES.exe SHOT.png
# Plays a published engine (run in its own folder) on a private Xvfb
# display, as tools/play.sh does without a $DISPLAY: the screen is saved as a
# picture, the message boxes the engine shows then are told on the terminal
# with their texts, and the engine is closed. Ends with 1 when one of them is
# one of the engine's error boxes, which only the picture would show
# otherwise, or when the engine ended (or crashed) before its boxes were
# read; the boxes a project shows itself end it with 0, whatever their
# caption.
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
"$root/tools/wine-harness.sh" --host bash -c '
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

# The engine's error boxes by their caption and the beginning of their text,
# as the engine writes them: a script error, or a system library that did not
# load; an action plug-in that did not load; a grid's data file (the grid
# gives no caption, so the system's "Error" shows), whose file errors are the
# file's path and one of the class library's texts below; a failure of the
# engine itself, captioned with the application's title. Any other box is the
# project's own (Dialog.Message takes any caption, "Error" too) or a notice.
file_errors=(
  "No error occurred." "The file could not be located." "All or part of the path is invalid."
  "The permitted number of open files was exceeded." "The file could not be accessed."
  "There was an attempt to use an invalid file handle." "The current working directory cannot be removed."
  "There are no more directory entries." "There was an error trying to set the file pointer."
  "There was a hardware error." "A sharing violation occurred."
  "There was an attempt to lock a region that was already locked." "The disk is full."
  "The end of file was reached." "An unspecified error occurred."
)
file_error() {
  local known
  for known in "${file_errors[@]}"; do [ "$1" = "$known" ] && return 0; done
  return 1
}
engine_error() {
  case "$1|$2" in
    "Error|Error: "* | "Load Error|Failed to load plugin: "*) ;;
    "Error|Unable to load grid data" | "Error|Unable to save grid list") ;;
    "Error|"*": "*) file_error "${2##*: }" ;;
    "Runtime|Error"* | "Runtime|ERROR: "* | "Runtime|Failed to "* | "Runtime|Cannot "* | "Runtime|Could"*) ;;
    *) return 1 ;;
  esac
}

# openboxes gives each box's caption, then its text's lines indented: the
# caption and the text's first line tell whose box it is.
status=0 caption= first=
while IFS= read -r line; do
  line=${line%$'\r'}
  case $line in
    "  "*)
      if [ -n "$first" ]; then
        if engine_error "$caption" "${line#  }"; then
          echo "play: the engine shows an error box, \"$caption\":"
          status=1
        else
          echo "play: the engine shows a message box, \"$caption\":"
        fi
        first=
      fi
      echo "$line" | sed 's/ *$//'
      ;;
    *) caption=$line first=1 ;;
  esac
done <"$boxes"
if [ -s "$ended" ]; then
  echo "play: the engine ended by itself, with exit code $(cat "$ended"), before its message boxes were read"
  status=1
fi
exit $status
