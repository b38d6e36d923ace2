#!/usr/bin/env bash
# usage: tools/test-all.sh [-h | --help]
# Sets up the machine, builds every preset and runs every test: the native
# build under AddressSanitizer and UndefinedBehaviorSanitizer (with each fuzz
# target replaying its corpus), the slide show's tests under
# ThreadSanitizer, then the x86_64 Windows build under Wine.
# The i686 build (what ships: the engine, its libraries, tools and
# benchmarks) is compiled only. Warnings are errors.
set -euo pipefail
# The header above is the usage text. A whole run takes long: any argument
# but a request for help is refused rather than taken for a go.
usage() { sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; }
case ${1:-} in -h | --help) usage; exit 0 ;; esac
[ $# -eq 0 ] || { usage >&2; exit 2; }
cd "$(dirname "${BASH_SOURCE[0]}")/.."

tools/setup.sh
echo "== disk before the builds: $(df -h . | tail -n 1)"
# Every start the Wine harness tries once more (README.md, "Starts tried
# once more"), in the builds and the suites, for the summary.
retries=$(mktemp)
export QZ_WINE_RETRY_LOG=$retries

. tools/compiler-cache.sh
for preset in native mingw64 mingw32 tsan; do
  echo "== build $preset"
  qz_configure "$preset"
  cmake --build --preset "$preset"
done
echo "== compiler cache: $(qz_cache_share)"

logs=$(mktemp -d)
status=0
failed_suites=()
# run_suite NAME COMMAND...: runs a suite, its output shown and kept in
# $logs/NAME for the summary.
run_suite() {
  local name=$1
  shift
  "$@" 2>&1 | tee "$logs/$name" || { status=1; failed_suites+=("$name"); }
}
echo "== test native"
run_suite native ctest --preset native
echo "== test tsan (the code that runs on two threads)"
run_suite tsan ctest --preset tsan
echo "== test mingw64 (Wine)"
# In several Wine sessions side by side, as the tests that show windows take
# their session's display in turn. Every test program is started once: none
# is run again for failing, for its time, or for ending before its first line;
# the starts tried once more are listed below.
run_suite mingw64 tools/wine-tests.sh

echo "== the ten slowest tests"
tools/slowest-tests.sh 10 "$logs"/*
# Every failed test by name, and a suite that failed without naming one (a
# session that never reached its summary), so that no failure goes unnamed.
failed=$(tools/failed-tests.sh "$logs"/*)
[ -z "$failed" ] || echo "$failed"
for suite in "${failed_suites[@]}"; do
  grep -q "^failed: $suite " <<<"$failed" ||
    echo "failed: $suite ended in error without naming a failed test (see its output above)"
done
echo "Wine starts tried once more: $(wc -l <"$retries")"
cat "$retries"
# One closing line for every run: the tests passed, skipped and failed.
tools/count-tests.sh "$logs"/*
rm -rf "$logs" "$retries"
exit $status
