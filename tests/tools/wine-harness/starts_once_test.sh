#!/usr/bin/env bash
# A program that ends in error before its first line (it leaves the start
# mark, as every test program does, adds a line to starts.txt beside itself
# and ends with 3), run by the Wine harness: the harness ends with its code,
# and started it once. Its mark, left under Wine, is what tells it from a
# start Wine failed.
#
#   starts_once_test.sh wine-harness.sh SILENT.exe FOLDER
set -euo pipefail
harness=$1 program=$2 folder=$3
rm -rf "$folder" && mkdir -p "$folder"
cp "$program" "$folder/Silent.exe"
status=0
"$harness" "$folder/Silent.exe" || status=$?
started=0
[ ! -f "$folder/starts.txt" ] || started=$(wc -l <"$folder/starts.txt")
failures=0
[ "$status" = 3 ] || { echo "starts_once_test: the harness ended with $status, not the program's 3" >&2; failures=1; }
[ "$started" = 1 ] || { echo "starts_once_test: the program was started $started times, not once" >&2; failures=1; }
[ $failures -eq 0 ] && echo "1 passed" || exit 1
