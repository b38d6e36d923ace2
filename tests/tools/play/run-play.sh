#!/usr/bin/env bash
# tools/play-offscreen.sh on projects whose first page opens a box: a script
# error is told on the terminal with its text and ends the play with 1; a
# box the project asks for is told too, but the play ends with 0.
#
#   run-play.sh --engine runtime.exe --projwriter projwriter.exe --openboxes openboxes.exe --folder FOLDER
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
engine= projwriter= openboxes= folder=
while [ $# -gt 0 ]; do
  case $1 in
    --engine) engine=$2; shift 2 ;;
    --projwriter) projwriter=$2; shift 2 ;;
    --openboxes) openboxes=$2; shift 2 ;;
    --folder) folder=$2; shift 2 ;;
    *) echo "run-play: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -n "$engine" ] && [ -n "$projwriter" ] && [ -n "$openboxes" ] && [ -n "$folder" ] || { sed -n '2,6p' "$0" >&2; exit 2; }
rm -rf "$folder" && mkdir -p "$folder"
folder=$(cd "$folder" && pwd)

failures=0
fail() {
  echo "run-play: $*" >&2
  failures=$((failures + 1))
}

# check_play NAME SCRIPT STATUS LINE...: plays a project whose first page
# runs SCRIPT when it shows; the play ends with STATUS and prints each LINE.
check_play() {
  local name=$1 script=$2 expected=$3 status=0
  shift 3
  local stage=$folder/$name
  mkdir -p "$stage/Quorvela"
  cp "$engine" "$stage/$name.exe"
  echo "return { Settings = { Title = \"$name\" }, Pages = { { Name = \"Page1\", Events = { [\"On Show\"] = [[$script]] } } } }" \
    >"$stage/$name.lua"
  "$root/tools/wine-harness.sh" "$projwriter" "Z:$stage/$name.lua" "Z:$stage/Quorvela/$name.cdd"
  QZ_PLAY_SECONDS=1 "$root/tools/play-offscreen.sh" "$stage/$name.exe" "$openboxes" "$stage/shot.png" \
    >"$stage/out.txt" 2>&1 || status=$?
  cat "$stage/out.txt"
  [ "$status" = "$expected" ] || fail "$name ended with $status, not $expected"
  local line
  for line in "$@"; do
    grep -qxF -- "$line" "$stage/out.txt" || fail "$name did not print \"$line\""
  done
}

check_play Raises 'error("the page broke")' 1 \
  'play: the engine shows an error box, "Error":' '  Error: the page broke'
check_play Greets 'Dialog.Message("Hello", "Welcome aboard.")' 0 \
  'play: the engine shows a message box, "Hello":' '  Welcome aboard.'

if [ $failures -gt 0 ]; then
  echo "0 passed, 1 failed"
  exit 1
fi
echo "1 passed, 0 failed"
