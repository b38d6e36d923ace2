#!/usr/bin/env bash
# tools/tell-boxes.sh on listings as tools/openboxes prints them: which boxes
# are the engine's error boxes, told by caption and text, and which are the
# project's own in the engine's captions. Every text the engine's sources give
# the application's box whole is told as the engine's, and every text listed
# as the engine's is still one its sources give. The class library's
# file-error texts are read from its source: a copy of the tree whose source
# says otherwise is told by what it says.
#
#   tell_boxes_test.sh SOURCE_ROOT
set -euo pipefail
root=$(realpath "$1")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

failures=0 count=0
fail() {
  echo "tell_boxes_test: $*" >&2
  failures=$((failures + 1))
}

# check TREE CAPTION TEXT VERDICT: one box told by TREE's tell-boxes.sh as
# VERDICT, "engine" (an error box, status 1) or "project" (status 0).
check() {
  local tree=$1 caption=$2 text=$3 verdict=$4 status=0 out
  count=$((count + 1))
  printf '%s\n  %s\n  \n' "$caption" "$text" >"$folder/boxes"
  out=$(bash "$tree/tools/tell-boxes.sh" "$folder/boxes") || status=$?
  case $verdict in
    engine) [ "$status" = 1 ] && [[ $out == "play: the engine shows an error box, \"$caption\":"* ]] ;;
    project) [ "$status" = 0 ] && [[ $out == "play: the engine shows a message box, \"$caption\":"* ]] ;;
  esac || fail "\"$caption\" / \"$text\" was not told as the $verdict's (status $status): $out"
}

# caption | the text's first line | whose box
cases=(
  'Error|Error: [string "Page1:On Show"]:1: the page broke|engine'
  'Error|Error: Could not load MSIMG32.dll.|engine'
  'Load Error|Failed to load plugin: Plugins\Missing.lmd|engine'
  'Error|Unable to load grid data|engine'
  'Error|C:\Quiz\Scores.csv: The file could not be located.|engine'
  'Error|Scores.csv: A sharing violation occurred.|engine'
  'Error|Unknown Error. (0x80004005)|engine'
  'Error|The operation could not be performed because the filter is in the wrong state. (0x80040224)|engine'
  'Runtime|Error: Could not find data file.|engine'
  'Runtime|Failed to extract project file to memory.|engine'
  'Runtime|Failed to read _proj.dat: it is too large.|engine'
  'Runtime|Cannot open the document C:\Quiz\Quiz.cdd.|engine'
  'Runtime|Could not register class. (Already registered?)|engine'
  'Runtime|Thread is already started!|engine'
  # The project's own, in the engine's captions and with texts like its own.
  'Error|Please type your name first.|project'
  'Error|Scores: none yet.|project'
  'Error|Saved as version 2 (0x2)|project'
  'Runtime|Could you type your name first?|project'
  'Runtime|Error: you typed no name.|project'
  'Runtime|Failed to reach the high score table.|project'
  'Runtime|Failed to read your answers: try again.|project'
  'Load Error|Your saved game could not be loaded.|project'
  'Hello|Error: Could not find data file.|project'
)
for case in "${cases[@]}"; do
  IFS='|' read -r caption text verdict <<<"$case"
  check "$root" "$caption" "$text" "$verdict"
done

# Every file-error text of the class library's source, after a path.
mapfile -t file_errors < <(sed -n 's/^ *\(case CFileException::[A-Za-z]*\|default\): return "\(.*\)";$/\2/p' \
  "$root/platform/afx/CFileException.cpp")
[ ${#file_errors[@]} -gt 10 ] || fail "only ${#file_errors[@]} file-error texts found in the class library's source"
for text in "${file_errors[@]}"; do
  check "$root" Error "Missing.csv: $text" engine
done

# Every text the engine's sources give the application's box whole, by its
# first line.
mapfile -t runtime_texts < <(grep -rhoE 'AfxMessageBox\("([^"\\]|\\.)*"' \
  "$root"/{platform,support,ui,objects,core,script} | sed -E 's/^AfxMessageBox\("//; s/"$//; s/\\[rn].*//')
[ ${#runtime_texts[@]} -gt 5 ] || fail "only ${#runtime_texts[@]} texts of the application's box found in the sources"
for text in "${runtime_texts[@]}"; do
  check "$root" Runtime "$text" engine
done

# And the other way: every text tell-boxes.sh lists as the engine's is still
# one the sources give (engine_texts.py), so that a text the engine no longer
# shows does not stay in the list while the one it shows instead is missing.
# Texts that are not the engine's are told so, whole or as a beginning.
listed=$(sed -n '/^runtime_texts=(/,/^)/p; /^runtime_beginnings=(/,/^)/p' "$root/tools/tell-boxes.sh")
runtime_texts=() runtime_beginnings=()
eval "$listed"
[ ${#runtime_texts[@]} -gt 5 ] && [ ${#runtime_beginnings[@]} -gt 1 ] ||
  fail "only ${#runtime_texts[@]} whole texts and ${#runtime_beginnings[@]} beginnings read from tell-boxes.sh"
strangers=("whole Failed to reach the high score table." "whole Failed to get archive directory"
  "beginning Failed to read _proj.dat, " "beginning Cannot close the document ")
count=$((count + 1))
status=0
{ printf 'whole %s\n' "${runtime_texts[@]}"; printf 'beginning %s\n' "${runtime_beginnings[@]}"
  printf '%s\n' "${strangers[@]}"; } |
  python3 "$(dirname "${BASH_SOURCE[0]}")/engine_texts.py" "$root"/{platform,support,ui,objects,core,script} \
    >"$folder/strange" || status=$?
printf '%s\n' "${strangers[@]}" | sed 's/^\([a-z]*\) /\1 text not in the sources: /' >"$folder/wanted"
[ "$status" = 1 ] && cmp -s "$folder/strange" "$folder/wanted" ||
  fail "the check of the listed texts ended with $status and told, where only the strangers were wanted:
$(diff "$folder/wanted" "$folder/strange")"

# A copy of the tree whose class library says another text for a missing file.
mkdir -p "$folder/tree/tools" "$folder/tree/platform/afx"
cp "$root/tools/tell-boxes.sh" "$folder/tree/tools/"
sed 's/"The file could not be located\."/"The file is nowhere to be found."/' \
  "$root/platform/afx/CFileException.cpp" >"$folder/tree/platform/afx/CFileException.cpp"
check "$folder/tree" Error "Missing.csv: The file is nowhere to be found." engine
check "$folder/tree" Error "Missing.csv: The file could not be located." project

# A source it cannot read is said, not taken for a list without texts.
echo '// emptied' >"$folder/tree/platform/afx/CFileException.cpp"
count=$((count + 1))
status=0
bash "$folder/tree/tools/tell-boxes.sh" "$folder/boxes" >/dev/null 2>"$folder/err" || status=$?
[ "$status" = 2 ] && grep -q 'file-error texts' "$folder/err" ||
  fail "an emptied file-error source ended with $status: $(cat "$folder/err")"

[ $failures -eq 0 ] && echo "$count passed" || exit 1
