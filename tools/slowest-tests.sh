#!/usr/bin/env bash
# slowest-tests.sh COUNT LOG...
# The COUNT longest tests of CTest logs, each with its suite (the log's file
# name) and its result, the longest first.
set -euo pipefail
count=$1
shift
for log in "$@"; do
  sed -En 's/^(\[[0-9]+\] )? *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) [ .*]*(.*[^ ]) +([0-9.]+) sec$/\4 '"$(basename "$log")"' \2 \3/p' "$log"
# awk reads every line: cutting the sort's output short would end it on a
# broken pipe, and the caller with it.
done | sort -rn | awk -v count="$count" \
  'NR <= count {printf "%8.2f s  %-8s %s (%s)\n", $1, $2, $3, substr($0, index($0, $4))}'
