#!/usr/bin/env bash
# The writer under a data limit (ulimit -d, which bounds the memory that
# Wine and the program under it allocate) from 29.5 to 36 MiB, in steps of
# 256 KiB: from where memory runs out as the writing starts to where the
# writing has room to spare (on a machine of Debian 12 and Wine 8 the
# writings run short up to 35 MiB, from each of their steps in turn). Each writing of a one-Label description ends
# with the data file written, or with the writer's own finding that memory
# ran out and nothing written; never a fault, and never an end without a
# word. Wine's own lines are left out of what the writer said: under such a
# limit a thread of Wine's in the process can fail to load a library it
# wants late (ole32, shell32) and say so, the writer's outcome aside.
#
#   data_limit_test.sh wine-harness.sh projwriter.exe FOLDER
set -euo pipefail
harness=$1 writer=$2 folder=$3
if [ -z "${QZ_WINE_SESSION:-}" ]; then
  exec "$harness" --host bash "$0" "$@"
fi
rm -rf "$folder" && mkdir -p "$folder"
echo "return { Pages = { { Name = 'One', Objects = { { Type = 'Label', Text = 'One' } } } } }" >"$folder/one.lua"
windows=Z:${folder//\//\\}
finding="^projwriter: $(printf '%s' "$windows\\one.lua" | sed 's/[\\.]/\\&/g'): memory ran out while [a-z' ]*; nothing was written\$"
failures=0 written=0 told=0
for ((kib = 30208; kib <= 36864; kib += 256)); do
  rm -f "$folder/one.cdd"
  status=0
  (ulimit -d $kib && exec "$harness" "$writer" "$windows\\one.lua" "$windows\\one.cdd") >"$folder/all" 2>&1 || status=$?
  grep -v '^wine: ' "$folder/all" | tr -d '\r' >"$folder/out" || true
  if [ $status = 0 ] && [ -s "$folder/one.cdd" ] && [ ! -s "$folder/out" ]; then
    written=$((written + 1))
  elif [ $status = 1 ] && [ ! -e "$folder/one.cdd" ] && grep -q "$finding" "$folder/out" &&
    [ "$(wc -l <"$folder/out")" = 1 ]; then
    told=$((told + 1))
  else
    echo "data_limit_test: under $kib KiB the writer ended with $status, saying:" >&2
    cat "$folder/all" >&2
    failures=$((failures + 1))
  fi
done
echo "data_limit_test: $written written, $told told that memory ran out"
if [ $failures -gt 0 ]; then
  echo "0 passed, 1 failed"
  exit 1
fi
echo "1 passed, 0 failed"
