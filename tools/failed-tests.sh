#!/usr/bin/env bash
# failed-tests.sh LOG...
# Every test that CTest logs list as failed, one line each: "failed:", the
# suite (the log's file name), the test and CTest's reason (Failed, Timeout,
# SEGFAULT, Not Run ...). A log of tools/wine-tests.sh holds several
# sessions' lines, each prefixed with "[N] " and mixed with the others', so
# each session's list is followed on its own.
set -euo pipefail
awk '
  FNR == 1 { suite = FILENAME; sub(/.*\//, "", suite); split("", listing) }
  {
    session = ""
    if (match($0, /^\[[0-9]+\] /)) session = substr($0, 1, RLENGTH)
    line = substr($0, length(session) + 1)
  }
  line ~ /^The following tests FAILED:/ { listing[session] = 1; next }
  listing[session] && match(line, /^[ \t]*[0-9]+ - /) {
    printf "failed: %-8s %s\n", suite, substr(line, RLENGTH + 1)
    next
  }
  { listing[session] = 0 }' "$@"
