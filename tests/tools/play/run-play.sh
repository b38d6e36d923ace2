#!/usr/bin/env bash
# tools/play-offscreen.sh, the part of tools/play.sh that plays without a
# display, on projects whose first page opens a box, and on engines that end
# before their boxes are read. The engine's error boxes are told on the
# terminal with their texts and end the play with 1; a box the project asks
# for is told too, whatever its caption, and the play ends with 0; an engine
# that ended by itself or crashed is told with its exit code and ends it
# with 1, and was started once.
#
#   run-play.sh --engine runtime.exe --projwriter projwriter.exe --openboxes openboxes.exe
#               --crasher crashing.exe --folder FOLDER
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
engine= projwriter= openboxes= crasher= folder=
while [ $# -gt 0 ]; do
  case $1 in
    --engine) engine=$2; shift 2 ;;
    --projwriter) projwriter=$2; shift 2 ;;
    --openboxes) openboxes=$2; shift 2 ;;
    --crasher) crasher=$2; shift 2 ;;
    --folder) folder=$2; shift 2 ;;
    *) echo "run-play: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -n "$engine" ] && [ -n "$projwriter" ] && [ -n "$openboxes" ] && [ -n "$crasher" ] && [ -n "$folder" ] ||
  { sed -n '10,11p' "$0" >&2; exit 2; }
rm -rf "$folder" && mkdir -p "$folder"
folder=$(cd "$folder" && pwd)

failures=0
fail() {
  echo "run-play: $*" >&2
  failures=$((failures + 1))
}

# play NAME PROGRAM SETTINGS SCRIPT: lays out NAME.exe, a copy of PROGRAM,
# and, unless SCRIPT is "-", the data file of a project with SETTINGS whose
# first page runs SCRIPT when it shows (without one the engine finds no data
# file); then plays it into $folder/NAME/out.txt, and echoes the play's exit
# status. A play that hangs (a crash dialog nobody answers) is stopped after
# a minute and a half.
play() {
  local name=$1 program=$2 settings=$3 script=$4 stage=$folder/$1 status=0
  mkdir -p "$stage/Quorvela"
  cp "$program" "$stage/$name.exe"
  if [ "$script" != - ]; then
    echo "return { Settings = { Title = \"$name\", $settings }," \
      "Pages = { { Name = \"Page1\", Events = { [\"On Show\"] = [[$script]] } } } }" >"$stage/$name.lua"
    "$root/tools/wine-harness.sh" "$projwriter" "Z:$stage/$name.lua" "Z:$stage/Quorvela/$name.cdd" >&2
  fi
  QZ_PLAY_SECONDS=1 timeout 90 "$root/tools/play-offscreen.sh" "$stage/$name.exe" "$openboxes" "$stage/shot.png" \
    >"$stage/out.txt" 2>&1 || status=$?
  echo "$status"
}

# name | engine or crasher | settings | first page's script, "-" for no data
# file | the play's status | how often the program was started, for those
# that count their starts (a line in starts.txt beside them each) | lines the
# play prints, each the beginning of one, ";" between them
cases=(
  # The engine's error boxes.
  'Raises|engine||error("the page broke")|1||play: the engine shows an error box, "Error":;  Error: the page broke'
  'MissesPlugin|engine|ActionPlugins = { "Missing.lmd" }||1||play: the engine shows an error box, "Load Error":;  Failed to load plugin: '
  'MissesData|engine||-|1||play: the engine shows an error box, "Runtime":;  Error: Could not find data file.'
  'MissesGridData|engine||Page.CreateObject(17, "G", { Width = 200, Height = 100 }) Grid.LoadFromFile("G", "Missing.csv")|1||play: the engine shows an error box, "Error":;  Missing.csv: The file could not be located.'
  # The project's own boxes, in the engine's captions and with texts like its own too.
  'Greets|engine||Dialog.Message("Hello", "Welcome aboard.")|0||play: the engine shows a message box, "Hello":;  Welcome aboard.'
  'AsksName|engine||Dialog.Message("Error", "Please type your name first.")|0||play: the engine shows a message box, "Error":;  Please type your name first.'
  'TitlesRuntime|engine||Dialog.Message("Runtime", "Welcome to the runtime.")|0||play: the engine shows a message box, "Runtime":;  Welcome to the runtime.'
  'AsksRuntime|engine||Dialog.Message("Runtime", "Could you type your name first?")|0||play: the engine shows a message box, "Runtime":;  Could you type your name first?'
  # Engines that end before their boxes are read; one that ends in error
  # without a word is not started again.
  'Exits|engine||TextFile.WriteFromString("starts.txt", "started\n", true) Application.Exit(3)|1|1|play: the engine ended by itself, with exit code 3,'
  'Crashes|crasher||-|1||play: the engine ended by itself, with exit code 5,'
)
for case in "${cases[@]}"; do
  IFS='|' read -r name program settings script expected starts lines <<<"$case"
  [ "$program" = engine ] && program=$engine || program=$crasher
  status=$(play "$name" "$program" "$settings" "$script")
  cat "$folder/$name/out.txt"
  [ "$status" = "$expected" ] || fail "$name ended with $status, not $expected"
  if [ -n "$starts" ]; then
    started=0
    [ ! -f "$folder/$name/starts.txt" ] || started=$(wc -l <"$folder/$name/starts.txt")
    [ "$started" = "$starts" ] || fail "$name was started $started times, not $starts"
  fi
  IFS=';' read -r -a wanted <<<"$lines"
  for line in "${wanted[@]}"; do
    awk -v line="$line" 'index($0, line) == 1 { found = 1 } END { exit !found }' "$folder/$name/out.txt" ||
      fail "$name did not print a line beginning \"$line\""
  done
done

[ $failures -eq 0 ] || { echo "run-play: $failures of the checks failed"; exit 1; }
echo "run-play: the ${#cases[@]} plays ended as expected"
