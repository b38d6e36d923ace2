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

for preset in native mingw64 mingw32 tsan; do
  echo "== build $preset"
  cmake --preset "$preset" -DQZ_WARNINGS_AS_ERRORS=ON >/dev/null
  cmake --build --preset "$preset"
done

logs=$(mktemp -d)
status=0
echo "== test native"
ctest --preset native 2>&1 | tee "$logs/native" || status=1
echo "== test tsan (the code that runs on two threads)"
ctest --preset tsan 2>&1 | tee "$logs/tsan" || status=1
echo "== test mingw64 (Wine)"
# Wine now and then fails to start a test program at all (no output, a
# failure within a fraction of a second); such a test gets one more run. A
# test that fails twice fails the run.
tools/wine-harness.sh --host ctest --preset mingw64 --repeat until-pass:2 2>&1 | tee "$logs/mingw64" || status=1

# One closing line for both runs.
sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p' "$logs"/* |
  awk '{failed += $1; total += $2} END {print "total: " total - failed " passed, " failed " failed"}'
rm -rf "$logs"
exit $status
