#!/usr/bin/env bash
# The screen as tools/screenshot.sh captures it, with the engine's pop-ups
# open over its own main window: a project dialog opened by the page and a
# message box opened by the dialog must show their own pixels in the
# picture, not a black rectangle.
#
#   run-screenshot.sh --engine runtime.exe --projwriter projwriter.exe --folder FOLDER
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
engine= projwriter= folder=
while [ $# -gt 0 ]; do
  case $1 in
    --engine) engine=$2; shift 2 ;;
    --projwriter) projwriter=$2; shift 2 ;;
    --folder) folder=$2; shift 2 ;;
    *) echo "run-screenshot: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -n "$engine" ] && [ -n "$projwriter" ] && [ -n "$folder" ] || { sed -n '2,8p' "$0" >&2; exit 2; }
if [ -z "${QZ_WINE_SESSION:-}" ]; then
  exec "$root/tools/wine-harness.sh" --host bash "$0" --engine "$engine" --projwriter "$projwriter" --folder "$folder"
fi

rm -rf "$folder" && mkdir -p "$folder/Quorvela"
folder=$(cd "$folder" && pwd)
cp "$engine" "$folder/Shots.exe"
# A red page opens a green dialog, which says so in log.txt and opens a
# message box.
cat > "$folder/shots.lua" <<'LUA'
return {
  Settings = { Title = "Shots", PageWidth = 500, PageHeight = 400,
    GlobalFunctions = [[function log(text) local f = io.open(_SourceFolder .. "\\log.txt", "ab") f:write(text, "\n") f:close() end]] },
  Pages = { { Name = "Page1", UseCustomSettings = true, BackgroundColor = 0x0000FF,
    Events = { ["On Show"] = [[DialogEx.Show("Note")]] } } },
  Dialogs = { { Name = "Note", DialogTitle = "Note", Width = 300, Height = 200, MinWidth = 100, MinHeight = 100,
    UseCustomSettings = true, BackgroundColor = 0x00FF00,
    Events = { ["On Show"] = [[log("note") Dialog.Message("Shot box", "Every pop-up shows its own pixels.")]] } } },
}
LUA
"$root/tools/wine-harness.sh" "$projwriter" "Z:$folder/shots.lua" "Z:$folder/Quorvela/Shots.cdd"

failures=0
fail() {
  echo "run-screenshot: $*" >&2
  failures=$((failures + 1))
}

# How many of the picture's pixels (in GEOMETRY, else all) have COLOUR.
count() {
  convert "$shot" ${2:+-crop "$2"} -fill black +opaque "$1" -fill white -opaque "$1" -format '%[fx:int(mean*w*h+0.5)]' info:
}

"$root/tools/wine-harness.sh" "$folder/Shots.exe" & pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -s "$folder/log.txt" ] && break
  sleep 0.2
done
[ -s "$folder/log.txt" ] || { echo "run-screenshot: the dialog never showed" >&2; exit 1; }
# The message box opens right after the log line; let both paint.
sleep 2
shot=$folder/shot.png
"$root/tools/screenshot.sh" "$shot"

[ "$(count '#FF0000')" -gt 10000 ] || fail "the red page is missing from the picture"
green=$(count '#00FF00')
[ "$green" -gt 10000 ] || fail "the green dialog is missing from the picture ($green pixels)"
# The message box lies over the middle of the page, which the dialog leaves
# partly red: light on the whole, with dark text in it.
read -r pw ph px py < <(convert "$shot" -fill white -opaque '#FF0000' -opaque '#00FF00' -fill black +opaque white \
  -format '%@\n' info: | tr 'x+' '  ')
middle=160x50+$((px + pw / 2 - 80))+$((py + ph / 2 - 25))
read -r mean darkest < <(convert "$shot" -crop "$middle" -colorspace Gray -format '%[fx:mean] %[fx:minima]\n' info:)
awk "BEGIN { exit !($mean > 0.5) }" || fail "the message box is dark in the picture (mean $mean at $middle)"
awk "BEGIN { exit !($darkest < 0.3) }" || fail "the message box shows no text in the picture (at $middle)"

if [ $failures -gt 0 ]; then
  echo "run-screenshot: the picture is $shot" >&2
  echo "0 passed, 1 failed"
  exit 1
fi
echo "1 passed, 0 failed"
