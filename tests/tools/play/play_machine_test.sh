#!/usr/bin/env bash
# tools/play-offscreen.sh, the part of tools/play.sh that plays, on one
# machine from play to play: a project counts its plays with
# Application.SaveValue and shows the count it found in a box. A play while a
# test session holds the harness's first slot, then two plays alone, each see
# the count the one before saved. The files the project writes on the
# desktop and in the documents land in play's prefix, whose user folders,
# like those of the test session's prefix, are folders of its own, not links
# into the home folder of whoever plays. All in a Wine root and a home
# folder of the test's own.
#
#   play_machine_test.sh --engine runtime.exe --projwriter projwriter.exe --openboxes openboxes.exe --folder FOLDER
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
    *) echo "play_machine_test: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -n "$engine" ] && [ -n "$projwriter" ] && [ -n "$openboxes" ] && [ -n "$folder" ] ||
  { sed -n '12p' "$0" >&2; exit 2; }
rm -rf "$folder" && mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
unset QZ_WINE_SESSION
export QZ_WINE_ROOT=$folder/wine HOME=$folder/home
# The test session below is ended, and the prefixes, some 700 MB each, go
# whatever the outcome; the plays' output and screenshots stay.
trap 'touch "$folder/session.ends"; wait; rm -rf "$QZ_WINE_ROOT"' EXIT
mkdir -p "$HOME/Desktop" "$HOME/Documents"
user_folders=(Desktop Documents Pictures Music Videos Downloads)

failures=0
fail() {
  echo "play_machine_test: $*" >&2
  failures=$((failures + 1))
}

stage=$folder/stage
mkdir -p "$stage/Quorvela"
cp "$engine" "$stage/Counter.exe"
cat >"$stage/Counter.lua" <<'LUA'
return { Settings = { Title = "Counter" },
  Pages = { { Name = "Page1", Events = { ["On Show"] = [[
    local seen = Application.LoadValue("PlayMachine", "Plays")
    Application.SaveValue("PlayMachine", "Plays", tostring((tonumber(seen) or 0) + 1))
    TextFile.WriteFromString(Shell.GetFolder(16) .. "\\PlayMachineDesktop.txt", "on the desktop", false)
    TextFile.WriteFromString(Shell.GetFolder(5) .. "\\PlayMachineDocuments.txt", "in the documents", false)
    Dialog.Message("Plays", "plays before: [" .. seen .. "]")
  ]] } } } }
LUA
# A test session holding the first slot until told to end.
session=$folder/session
"$root/tools/wine-harness.sh" --host bash -c 'touch "$1.holds"; while [ ! -e "$1.ends" ]; do sleep 0.1; done' \
  session "$session" &
held=$!
while [ ! -e "$session.holds" ]; do
  kill -0 "$held" 2>/dev/null || { echo "play_machine_test: the test session ended before it held its slot" >&2; exit 1; }
  sleep 0.1
done
! flock -n "$QZ_WINE_ROOT/slot0.lock" true || { echo "play_machine_test: the test session holds no slot 0" >&2; exit 1; }
"$root/tools/wine-harness.sh" "$projwriter" "Z:$stage/Counter.lua" "Z:$stage/Quorvela/Counter.cdd"

# play NUMBER SEEN: plays the project and checks the count it found.
play() {
  local status=0 out=$folder/play$1.txt
  QZ_PLAY_SECONDS=1 timeout 180 "$root/tools/play-offscreen.sh" "$stage/Counter.exe" "$openboxes" "$folder/shot$1.png" \
    >"$out" 2>&1 || status=$?
  cat "$out"
  [ "$status" = 0 ] || fail "play $1 ended with $status"
  [ "$(convert "$folder/shot$1.png" -format "%[fx:maxima>0]" info:)" = 1 ] || fail "play $1's screenshot is black"
  grep -qxF "  plays before: [$2]" "$out" || fail "play $1 did not find the count [$2] the play before saved"
}

play 1 ""
touch "$session.ends"
wait "$held"
play 2 1
play 3 2

# $1: a prefix; each user folder there is a folder, not a link.
check_user_folders() {
  local name link
  for name in "${user_folders[@]}"; do
    for link in "$1"/drive_c/users/*/"$name"; do
      [ ! -L "$link" ] || fail "${link#"$folder"/} is a link to $(readlink "$link")"
    done
  done
}
check_user_folders "$QZ_WINE_ROOT/prefix-play"
check_user_folders "$QZ_WINE_ROOT/prefix0"
for file in Desktop/PlayMachineDesktop.txt Documents/PlayMachineDocuments.txt; do
  found=("$QZ_WINE_ROOT/prefix-play/drive_c/users"/*/"$file")
  [ -f "${found[0]}" ] || fail "the project's ${file#*/} is not in play's prefix"
done
in_home=$(find "$HOME" -name 'PlayMachine*')
[ -z "$in_home" ] || fail "the project wrote into the home folder: $in_home"

[ $failures -eq 0 ] || { echo "play_machine_test: $failures of the checks failed"; exit 1; }
echo "play_machine_test: three plays on one machine, each found the count the one before saved"
