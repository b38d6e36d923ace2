#!/usr/bin/env bash
# Links of the host named as the writer names its own files beside a data
# file: Wine shows such a link as what it points to, and removing it there
# removes what it points to. Each writing leaves the author's file or folder
# the link points to as it was, and the older data file too, and refuses
# with the writer's name that is in the way.
#
#   links_test.sh wine-harness.sh projwriter.exe FOLDER
set -euo pipefail
harness=$1 writer=$2 folder=$3
if [ -z "${QZ_WINE_SESSION:-}" ]; then
  exec "$harness" --host bash "$0" "$@"
fi
windows=Z:${folder//\//\\}
lock='~projwriter.t.cdd.lock' work='~projwriter.t.cdd.work'
failures=0
fail() {
  echo "links_test: $what: $*" >&2
  failures=$((failures + 1))
}

# Writes over the older data file, with what the case made in the way:
# the writer refuses, saying why, and leaves all as it was.
check() {
  local status=0
  "$harness" "$writer" "$windows\\t.lua" "$windows\\t.cdd" 2>&1 | tr -d '\r' >"$folder.out" || status=$?
  [ $status = 1 ] || fail "the writer ended with $status"
  grep -qxF "projwriter: $windows\\$1" "$folder.out" || fail "the writer said: $(cat "$folder.out")"
  [ "$(tr -d '\0' <"$folder/t.cdd")" = older ] || fail "the older data file changed"
  [ "$(cat "$folder/author/notes.txt")" = notes ] || fail "the author's folder lost its file"
  [ "$(cat "$folder/author.txt")" = mine ] || fail "the author's file changed"
}

# Each case: what it is, the link it makes (its name in the folder and what
# it points to), and the finding.
cases=(
  "the lock file's name, to the author's file" "$lock" author.txt
  "$lock: cannot create the writer's lock file: a link of this name is in the way"
  "the writer's folder's name, to the author's folder" "$work" author
  "$work: cannot create the writer's folder: a link of this name is in the way"
  "the writer's folder's name, to the author's file" "$work" author.txt
  "$work: cannot create the writer's folder: a link of this name is in the way"
  "a part a killed writer left, to the author's file" "$work/parts/_proj.dat" ../../author.txt
  "$work: cannot create the writer's folder: a folder of this name is in the way"
)
for ((i = 0; i < ${#cases[@]}; i += 4)); do
  what=${cases[i]}
  rm -rf "$folder" && mkdir -p "$folder/author"
  echo "return { Pages = { { Name = 'One' } } }" >"$folder/t.lua"
  echo older >"$folder/t.cdd"
  echo notes >"$folder/author/notes.txt"
  echo mine >"$folder/author.txt"
  mkdir -p "$(dirname "$folder/${cases[i + 1]}")"
  ln -s "${cases[i + 2]}" "$folder/${cases[i + 1]}"
  check "${cases[i + 3]}"
done
if [ $failures -gt 0 ]; then
  echo "0 passed, 1 failed"
  exit 1
fi
echo "1 passed, 0 failed"
