#!/usr/bin/env bash
# Sets up the machine, builds every preset and runs every test: the native
# build under AddressSanitizer and UndefinedBehaviorSanitizer (with each fuzz
# target replaying its corpus), the slide show's tests under
# ThreadSanitizer, then the x86_64 Windows build under Wine.
# The i686 build (what ships: the engine, its libraries, tools and
# benchmarks) is compiled only. Warnings are errors.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

tools/setup.sh
echo "== disk before the builds: $(df -h . | tail -n 1)"

# Every compile goes through a cache outside the clone, so that a clean
# clone on a machine that built before compiles little. Paths below the
# clone are hashed relative to it, so clones in other folders share entries.
export CCACHE_DIR=${QZ_CCACHE_DIR:-/var/cache/qz-ccache}
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}
mkdir -p "$CCACHE_DIR"
ccache --zero-stats >/dev/null

for preset in native mingw64 mingw32 tsan; do
  echo "== build $preset"
  cmake --preset "$preset" -DQZ_WARNINGS_AS_ERRORS=ON \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
  cmake --build --preset "$preset"
done
echo "== compiler cache: $(ccache --print-stats | awk -F'\t' '
  $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" {hits += $2}
  $1 == "cache_miss" {misses += $2}
  END {total = hits + misses; printf "%d of %d compiles from the cache (%.0f%%)", hits, total, total ? 100 * hits / total : 0}')"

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
# their session's display in turn. A test program that Wine fails to start at
# all is started once more by the harness; no test is run again for failing
# or for its time.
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
# One closing line for every run.
sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p' "$logs"/* |
  awk '{failed += $1; total += $2} END {print "total: " total - failed " passed, " failed " failed"}'
rm -rf "$logs"
exit $status
