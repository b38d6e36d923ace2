#!/usr/bin/env bash
# tools/test-all.sh's closing line counts the tests passed, skipped and
# failed apart, across its suites: the native and tsan suites as CTest prints
# them, the Windows suite as tools/wine-tests.sh does (two sessions, each
# line prefixed with its number, their lines mixed). The logs are those of a
# real CTest run over a small project of every result, so that the line CTest
# prints for each is the one read. test-all.sh runs from a copy of the tools
# folder whose setup, build and Wine suite are stand-ins.
#
#   summary_test.sh TOOLS_FOLDER
set -euo pipefail
tools=$(realpath "$1")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# Every result: passed (3, one named as GoogleTest names a parameterised
# case: with spaces and a result word in its name), failed, skipped by its output as GoogleTest's
# cases are, skipped by its exit code, disabled, not run for a failed
# fixture, and a program that does not exist.
mkdir "$folder/project"
cat >"$folder/project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(results NONE)
enable_testing()
add_test(NAME passes COMMAND true)
add_test(NAME passes_too COMMAND sh -c "echo '[       OK ] Case.Passes'")
add_test(NAME "Table/Case.Runs/0  # GetParam() = Failed 0.5 sec" COMMAND true)
add_test(NAME fails COMMAND false)
add_test(NAME skips_itself COMMAND sh -c "echo '[  SKIPPED ] Case.Skips'")
set_tests_properties(skips_itself PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
add_test(NAME skips_by_code COMMAND sh -c "exit 77")
set_tests_properties(skips_by_code PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME disabled COMMAND true)
set_tests_properties(disabled PROPERTIES DISABLED TRUE)
add_test(NAME fixture COMMAND false)
set_tests_properties(fixture PROPERTIES FIXTURES_SETUP made)
add_test(NAME needs_fixture COMMAND true)
set_tests_properties(needs_fixture PROPERTIES FIXTURES_REQUIRED made)
add_test(NAME missing COMMAND ${CMAKE_CURRENT_BINARY_DIR}/no-such-program)
CMAKE
cmake -S "$folder/project" -B "$folder/project/build" >/dev/null
(cd "$folder/project/build" && ctest -j 3 >"$folder/ctest.log" 2>&1) || true
# Two sessions of the Windows suite, their lines mixed.
paste -d '\n' <(sed 's/^/[0] /' "$folder/ctest.log") <(sed 's/^/[1] /' "$folder/ctest.log") |
  sed '/^$/d' >"$folder/wine.log"

mkdir -p "$folder/tree/tools" "$folder/bin"
cp "$tools"/{test-all,count-tests,failed-tests,slowest-tests}.sh "$folder/tree/tools/"
printf '#!/bin/sh\nexit 0\n' >"$folder/tree/tools/setup.sh"
printf 'qz_configure() { :; }\nqz_cache_share() { echo none; }\n' >"$folder/tree/tools/compiler-cache.sh"
printf '#!/bin/sh\ncat "%s"\nexit 8\n' "$folder/wine.log" >"$folder/tree/tools/wine-tests.sh"
printf '#!/bin/sh\nexit 0\n' >"$folder/bin/cmake"
printf '#!/bin/sh\ncat "%s"\nexit 8\n' "$folder/ctest.log" >"$folder/bin/ctest"
chmod +x "$folder/tree/tools"/*.sh "$folder/bin"/*

status=0
(cd "$folder/tree" && PATH=$folder/bin:$PATH bash tools/test-all.sh) >"$folder/out" 2>&1 || status=$?
# Four suites' worth of each (native, tsan, and the two Wine sessions).
wanted="total: 12 passed, 12 skipped, 16 failed"
last=$(tail -n 1 "$folder/out")
failures=0
[ "$last" = "$wanted" ] || { echo "summary_test: the closing line is \"$last\", not \"$wanted\"" >&2; failures=1; }
[ "$status" = 1 ] || { echo "summary_test: test-all.sh ended with $status, not 1, after failed suites" >&2; failures=1; }
if [ $failures -ne 0 ]; then
  echo "--- the CTest log read:" >&2
  cat "$folder/ctest.log" >&2
  exit 1
fi
echo "1 passed"
