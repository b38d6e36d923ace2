#!/usr/bin/env bash
# tools/wine-harness.sh starting a session, with stand-ins for Wine and Xvfb:
# a copy of the harness whose wine and wineserver are scripts, in a Wine root
# of its own. The wineboot that makes its prefix, and its session's wineboot,
# fail as often as told: once is said and tried once more (and listed in
# $QZ_WINE_RETRY_LOG), twice ends the session before its command runs, saying
# so. The session's run folder is named to its
# command as Windows sees it, starts empty when a killed run left stages in
# it, and goes with the session.
#
#   session_boot_test.sh TOOLS_FOLDER
set -euo pipefail
tools=$(realpath "$1")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/bin"
sed -e "s#^wine=.*#wine=$folder/bin/wine#" -e "s#^wineserver=.*#wineserver=$folder/bin/wineserver#" \
  "$tools/wine-harness.sh" >"$folder/wine-harness.sh"
grep -q "^wine=$folder/bin/wine\$" "$folder/wine-harness.sh" || { echo "session_boot_test: no wine= line" >&2; exit 1; }
# wineboot -i fails while $folder/inits holds fewer lines than
# $QZ_TEST_INIT_FAILS, and wineboot while $folder/boots holds fewer than
# $QZ_TEST_BOOT_FAILS.
cat >"$folder/bin/wine" <<SH
#!/usr/bin/env bash
[ "\$1" = wineboot ] || exit 0
if [ "\${2:-}" = -i ]; then
  echo init >>"$folder/inits"
  [ "\$(wc -l <"$folder/inits")" -gt "\$QZ_TEST_INIT_FAILS" ] || { echo "wine: the prefix was not made"; exit 53; }
  mkdir -p "\$WINEPREFIX/drive_c/windows/Fonts"
  exit 0
fi
echo boot >>"$folder/boots"
[ "\$(wc -l <"$folder/boots")" -gt "\$QZ_TEST_BOOT_FAILS" ] && exit 0
echo "wine: could not start the services"
exit 1
SH
printf '#!/bin/sh\nexit 0\n' >"$folder/bin/wineserver"
# Xvfb gives its display and, as the real one, ends with 0 when stopped.
printf '#!/bin/sh\ntrap '"'"'kill $!; exit 0'"'"' TERM\necho 99 >&9\nsleep 60 &\nwait\n' >"$folder/bin/Xvfb"
chmod +x "$folder/bin"/* "$folder/wine-harness.sh"

failures=0 count=0
fail() {
  echo "session_boot_test: $*" >&2
  failures=$((failures + 1))
}

# failures of the prefix's wineboot -i and of the session's wineboot | the harness's status | the command ran |
# retries listed | what it says
made="wine-harness: the new prefix's wineboot ended with 53 (wine: the prefix was not made)"
booted="wine-harness: the session's wineboot ended with 1 (wine: could not start the services)"
cases=(
  '0 0|0|yes|0|'
  "0 1|0|yes|1|$booted; starting it once more"
  "0 2|1|no|1|$booted again"
  "1 0|0|yes|1|$made; starting it once more"
  "2 0|53|no|1|$made again"
)
for case in "${cases[@]}"; do
  IFS='|' read -r fails expected ran listed said <<<"$case"
  read -r init_fails boot_fails <<<"$fails"
  count=$((count + 1))
  rm -rf "$folder/root" "$folder/inits" "$folder/boots" "$folder/ran" "$folder/retries"
  status=0
  env -u QZ_WINE_SESSION PATH="$folder/bin:$PATH" QZ_WINE_ROOT="$folder/root" QZ_WINE_RETRY_LOG="$folder/retries" \
    QZ_TEST_INIT_FAILS=$init_fails QZ_TEST_BOOT_FAILS=$boot_fails "$folder/wine-harness.sh" --host touch "$folder/ran" \
    2>"$folder/err" || status=$?
  [ "$status" = "$expected" ] || fail "failures $fails: the harness ended with $status, not $expected"
  actual=no
  [ ! -e "$folder/ran" ] || actual=yes
  [ "$actual" = "$ran" ] || fail "failures $fails: the command ran: $actual, not $ran"
  [ "$(cat "$folder/retries" 2>/dev/null | wc -l)" = "$listed" ] || fail "failures $fails: not $listed retries listed"
  [ -z "$said" ] || grep -qxF -- "$said" "$folder/err" || fail "failures $fails: no line \"$said\" in: $(cat "$folder/err")"
done

# A run killed in slot 0 left a stage; the next session there starts without it.
count=$((count + 1))
run=$folder/root/run0
mkdir -p "$run/stage/Case.1"
echo engine >"$run/stage/Case.1/Case.exe"
status=0
env -u QZ_WINE_SESSION -u QZ_RUN_FOLDER PATH="$folder/bin:$PATH" QZ_WINE_ROOT="$folder/root" QZ_TEST_BOOT_FAILS=0 \
  QZ_TEST_INIT_FAILS=0 "$folder/wine-harness.sh" --host sh -c 'printf "%s\n" "$QZ_RUN_FOLDER" >"$1"; ls -A "$2" >>"$1"' - "$folder/ran" "$run" \
  2>"$folder/err" || status=$?
[ "$status" = 0 ] || fail "the session after a killed run ended with $status: $(cat "$folder/err")"
[ "$(cat "$folder/ran")" = "Z:${run//\//\\}" ] ||
  fail "the command was given the run folder and found in it: $(cat "$folder/ran"), not Z:${run//\//\\} and nothing"
[ ! -e "$run" ] || fail "the run folder $run stays after its session"

[ $failures -eq 0 ] && echo "$count passed" || exit 1
