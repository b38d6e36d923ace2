#!/usr/bin/env bash
# tools/wine-harness.sh starting a program inside a session, with a stand-in
# for Wine: a copy of the harness whose wine is a script. The stand-in fails
# as many starts as told the way Wine does (ends with 1, no word, no start
# mark); after that it plays the program, a text file that says whether it
# holds the start mark's code, what it says and how it ends. Only a start
# failed before the code of a program that leaves the mark is tried once more
# (said, and listed in $QZ_WINE_RETRY_LOG); any other failure ends the run.
#
#   program_start_test.sh TOOLS_FOLDER
set -euo pipefail
tools=$(realpath "$1")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/bin"
sed -e "s#^wine=.*#wine=$folder/bin/wine#" "$tools/wine-harness.sh" >"$folder/wine-harness.sh"
grep -q "^wine=$folder/bin/wine\$" "$folder/wine-harness.sh" || { echo "program_start_test: no wine= line" >&2; exit 1; }
cat >"$folder/bin/wine" <<SH
#!/usr/bin/env bash
echo start >>"$folder/starts"
[ "\$(wc -l <"$folder/starts")" -gt "\$QZ_TEST_START_FAILS" ] || exit 1
! grep -q '^QZ_STARTED_MARK\$' "\$1" || touch "\${QZ_STARTED_MARK#Z:}"
sed -n 's/^say=//p' "\$1"
exit "\$(sed -n 's/^status=//p' "\$1")"
SH
chmod +x "$folder/bin/wine" "$folder/wine-harness.sh"

failures=0 count=0
fail() {
  echo "program_start_test: $*" >&2
  failures=$((failures + 1))
}

# the program's lines (split at ;) | starts Wine fails | the harness's status | starts | retries listed | a line it says (a pattern)
program=$folder/Program.exe
said_failed="wine-harness: $program ended with 1 after [0-9.]+ s before its own code ran \\(a start Wine failed\\)"
cases=(
  'QZ_STARTED_MARK;status=0|0|0|1|0|'
  'QZ_STARTED_MARK;status=0|1|0|2|1|'"$said_failed"'; starting it once more'
  'QZ_STARTED_MARK;status=0|2|1|2|1|'"$said_failed"' again'
  'QZ_STARTED_MARK;status=3|0|3|1|0|'"wine-harness: $program ended with 3 after [0-9.]+ s without a line of output"
  'QZ_STARTED_MARK;status=1;say=no such file|0|1|1|0|no such file'
  'status=0|1|1|1|0|'"wine-harness: $program ended with 1 after [0-9.]+ s without a line of output"
)
for case in "${cases[@]}"; do
  IFS='|' read -r text fails expected starts listed said <<<"$case"
  count=$((count + 1))
  rm -f "$folder/starts" "$folder/retries"
  tr ';' '\n' <<<"$text" >"$program"
  status=0
  QZ_WINE_SESSION=1 QZ_WINE_RETRY_LOG="$folder/retries" QZ_TEST_START_FAILS=$fails \
    "$folder/wine-harness.sh" "$program" >"$folder/out" 2>&1 || status=$?
  [ "$status" = "$expected" ] || fail "$text, $fails failed: the harness ended with $status, not $expected"
  [ "$(wc -l <"$folder/starts")" = "$starts" ] || fail "$text, $fails failed: not $starts starts"
  [ "$(cat "$folder/retries" 2>/dev/null | wc -l)" = "$listed" ] || fail "$text, $fails failed: not $listed retries listed"
  [ -z "$said" ] || grep -qxE -- "$said" "$folder/out" || fail "$text, $fails failed: no line \"$said\" in: $(cat "$folder/out")"
done
[ $failures -eq 0 ] && echo "$count passed" || exit 1
