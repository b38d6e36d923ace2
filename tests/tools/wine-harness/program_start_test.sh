#!/usr/bin/env bash
# tools/wine-harness.sh starting a program inside a session, with a stand-in
# for Wine: a copy of the harness whose wine is a script. The stand-in fails
# as many starts as told the way Wine does (ends with 1, or the code told, no
# word, no start mark); after that it plays the program, a text file that
# says whether it holds the start mark's code, what it says (<CR> a carriage
# return) and how it ends. Only a start failed with Wine's 1 before the code
# of a program that leaves the mark is tried once more (said, and listed in
# $QZ_WINE_RETRY_LOG); any other failure ends the run, and a silent one is
# told with what the mark says. The process log takes GoogleTest's time from
# a last line that ends in a CR, and has a line for a program whose harness
# CTest killed as it ran out of time.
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
[ "\$(wc -l <"$folder/starts")" -gt "\$QZ_TEST_START_FAILS" ] || exit "\${QZ_TEST_START_FAIL_CODE:-1}"
! grep -q '^QZ_STARTED_MARK\$' "\$1" || touch "\${QZ_STARTED_MARK#Z:}"
sed -n 's/^say=//p' "\$1" | sed 's/<CR>/\r/g'
! grep -q '^sleep=' "\$1" || sleep "\$(sed -n 's/^sleep=//p' "\$1")"
exit "\$(sed -n 's/^status=//p' "\$1")"
SH
chmod +x "$folder/bin/wine" "$folder/wine-harness.sh"

failures=0 count=0
fail() {
  echo "program_start_test: $*" >&2
  failures=$((failures + 1))
}

# the program's lines (split at ;) | starts Wine fails[:with this code] | the harness's status | starts |
# retries listed | a line it says (a pattern)
program=$folder/Program.exe
said_failed="wine-harness: $program ended with 1 after [0-9.]+ s before its own code ran \\(a start Wine failed\\)"
said_silent="wine-harness: $program ended with ([0-9]+) after [0-9.]+ s without a line of output, started once:"
cases=(
  'QZ_STARTED_MARK;status=0|0|0|1|0|'
  'QZ_STARTED_MARK;status=0|1|0|2|1|'"$said_failed"'; starting it once more'
  'QZ_STARTED_MARK;status=0|2|1|2|1|'"$said_failed"' again'
  'QZ_STARTED_MARK;status=0|1:5|5|1|0|'"${said_silent/(\[0-9]+)/5}"' its code never ran \(it left no start mark\)'
  'QZ_STARTED_MARK;status=3|0|3|1|0|'"${said_silent/(\[0-9]+)/3}"' its code ran \(it left its start mark\)'
  'QZ_STARTED_MARK;status=1;say=no such file|0|1|1|0|no such file'
  'status=0|1|1|1|0|'"${said_silent/(\[0-9]+)/1}"' it leaves no start mark, so a start Wine failed \(1, in a tenth of a second\) looks the same'
)
for case in "${cases[@]}"; do
  IFS='|' read -r text fails expected starts listed said <<<"$case"
  IFS=: read -r fails code <<<"$fails"
  count=$((count + 1))
  rm -f "$folder/starts" "$folder/retries"
  tr ';' '\n' <<<"$text" >"$program"
  status=0
  QZ_WINE_SESSION=1 QZ_WINE_RETRY_LOG="$folder/retries" QZ_TEST_START_FAILS=$fails QZ_TEST_START_FAIL_CODE=${code:-1} \
    "$folder/wine-harness.sh" "$program" >"$folder/out" 2>&1 || status=$?
  [ "$status" = "$expected" ] || fail "$text, $fails failed: the harness ended with $status, not $expected"
  [ "$(wc -l <"$folder/starts")" = "$starts" ] || fail "$text, $fails failed: not $starts starts"
  [ "$(cat "$folder/retries" 2>/dev/null | wc -l)" = "$listed" ] || fail "$text, $fails failed: not $listed retries listed"
  [ -z "$said" ] || grep -qxE -- "$said" "$folder/out" || fail "$text, $fails failed: no line \"$said\" in: $(cat "$folder/out")"
done

# GoogleTest's last line as Windows ends it, in a CR: its time, and only the
# process log's line, are written.
count=$((count + 1))
rm -f "$folder/starts" "$folder/processes"
printf '%s\n' QZ_STARTED_MARK status=1 'say=[==========] 2 tests from 1 test suite ran. (41829 ms total)<CR>' >"$program"
status=0
QZ_WINE_SESSION=1 QZ_WINE_PROCESS_LOG="$folder/processes" QZ_TEST_START_FAILS=0 \
  "$folder/wine-harness.sh" "$program" >"$folder/out" 2>"$folder/err" || status=$?
[ "$status" = 1 ] || fail "a program whose last line ends in a CR: the harness ended with $status, not 1"
grep -qxE "[0-9.]+ 41829 $program" "$folder/processes" ||
  fail "a program whose last line ends in a CR: the process log holds: $(cat "$folder/processes" 2>/dev/null)"
[ ! -s "$folder/err" ] || fail "a program whose last line ends in a CR: the harness said: $(cat "$folder/err")"

# CTest ends a test that ran out of time as kwsys does: stopped, then killed
# with all it started, children first, with SIGKILL.
kill_tree() {
  kill -STOP "$1"
  local child
  for child in $(pgrep -P "$1"); do kill_tree "$child"; done
  kill -KILL "$1"
}
count=$((count + 1))
rm -f "$folder/starts" "$folder/processes"
mkdir -p "$folder/tmp"
printf '%s\n' QZ_STARTED_MARK 'say=[ RUN      ] Slow.Case' sleep=60 status=0 >"$program"
QZ_WINE_SESSION=1 QZ_WINE_PROCESS_LOG="$folder/processes" QZ_TEST_START_FAILS=0 TMPDIR="$folder/tmp" \
  "$folder/wine-harness.sh" "$program" >"$folder/out" 2>&1 &
harness=$!
for _ in $(seq 100); do grep -q Slow.Case "$folder/out" && break; sleep 0.05; done
kill_tree "$harness"
wait "$harness" 2>/dev/null || true
for _ in $(seq 50); do [ -s "$folder/processes" ] && break; sleep 0.1; done
grep -qxE "[0-9.]+ -1 $program" "$folder/processes" ||
  fail "a program killed as it ran out of time: the process log holds: $(cat "$folder/processes" 2>/dev/null)"
[ -z "$(ls -A "$folder/tmp")" ] || fail "a program killed as it ran out of time left: $(ls -A "$folder/tmp")"

[ $failures -eq 0 ] && echo "$count passed" || exit 1
