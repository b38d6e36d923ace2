#!/usr/bin/env bash
# count-tests.sh LOG...
# One line for CTest logs: "total: P passed, S skipped, F failed", from the
# line CTest prints for each test as it ends. Skipped are the tests CTest
# reports as ***Skipped (a case that skipped itself, as GoogleTest's
# "[  SKIPPED ]" tells it) and those it did not run for being disabled;
# every other result but Passed (Failed, Timeout, Not Run for a missing
# program or a fixture that failed, an exception) is a failure. A log of
# tools/wine-tests.sh holds several sessions' lines, each prefixed with
# "[N] ": each is one test's line all the same.
set -euo pipefail
awk '
  {
    line = $0
    sub(/^\[[0-9]+\] /, "", line)
    if (line !~ /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /) next
    # The result is read from the end of the line: a test name may hold
    # spaces and any word (GoogleTest names a parameterised case with the text
    # of its parameter).
    sub(/ +[0-9.]+ sec$/, "", line)
  }
  line ~ / Passed$/ { passed++; next }
  line ~ /\*\*\*Skipped$/ || line ~ /\*\*\*Not Run \(Disabled\)$/ { skipped++; next }
  { failed++ }
  END { printf "total: %d passed, %d skipped, %d failed\n", passed, skipped, failed }' "$@"
