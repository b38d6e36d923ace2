#!/usr/bin/env bash
# tools/wine-tests.sh stopped by a signal while its two sessions run, with
# stand-ins for Wine, Xvfb and CTest: copies of the two scripts in a tree of
# their own, whose wine and wineserver are scripts, and a Wine root of their
# own. Stopped by TERM or INT to its process group (a cancelled CI job, ^C,
# a closed terminal) or by TERM to it alone, the run ends, and with it every
# session: CTest told so says its last line through the session's prefixer,
# the wineserver and its services are ended, and nothing of the session
# holds its slot or keeps its stage folder.
#
#   stopped_run_test.sh TOOLS_FOLDER
set -euo pipefail
tools=$(realpath "$1")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/bin" "$folder/tree/tools"
cp "$tools/wine-tests.sh" "$folder/tree/tools/"
sed -e "s#^wine=.*#wine=$folder/bin/wine#" -e "s#^wineserver=.*#wineserver=$folder/bin/wineserver#" \
  "$tools/wine-harness.sh" >"$folder/tree/tools/wine-harness.sh"
grep -q "^wineserver=$folder/bin/wineserver\$" "$folder/tree/tools/wine-harness.sh" ||
  { echo "stopped_run_test: no wineserver= line" >&2; exit 1; }
cat >"$folder/bin/wine" <<'SH'
#!/bin/sh
[ "$1 ${2:-}" = "wineboot -i" ] && mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
exit 0
SH
# The server, persistent, in a session of its own as Wine's detaches itself;
# like it, it holds what it inherited, the session's slot among them.
cat >"$folder/bin/wineserver" <<SH
#!/bin/sh
case \$1 in
  -p) setsid sleep 300 </dev/null >/dev/null 2>&1 &
      echo \$! >>"$folder/servers"
      echo \$! >"\$WINEPREFIX/server" ;;
  -k) [ ! -f "\$WINEPREFIX/server" ] || kill "\$(cat "\$WINEPREFIX/server")" ;;
esac
exit 0
SH
printf '#!/bin/sh\ntrap '"'"'kill $!; exit 0'"'"' TERM\necho 99 >&9\nsleep 300 &\nwait\n' >"$folder/bin/Xvfb"
# CTest lists two programs, so that each session runs one, and runs until
# stopped; then it says so.
cat >"$folder/bin/ctest" <<SH
#!/usr/bin/env bash
case " \$* " in
  *" -N "*) echo '{"tests": [{"name": "a", "command": ["A.exe"]}, {"name": "b", "command": ["B.exe"]}]}'; exit 0 ;;
esac
trap 'echo "ctest stopped"; exit 143' TERM
echo \$\$ >>"$folder/ctests"
sleep 300 &
wait
SH
chmod +x "$folder/bin"/* "$folder/tree/tools"/*.sh

failures=0 count=0
fail() {
  echo "stopped_run_test: $*" >&2
  failures=$((failures + 1))
}

# How the run is stopped (kill's arguments, RUN for the run's id) | its status
cases=(
  '-TERM -- -RUN|143'
  '-INT -- -RUN|130'
  '-TERM RUN|143'
)
for case in "${cases[@]}"; do
  IFS='|' read -r how expected <<<"$case"
  count=$((count + 1))
  rm -rf "$folder/root" "$folder/ctests" "$folder/servers"
  # As a terminal starts a command: the leader of its own process group, INT
  # not ignored (this script's background jobs ignore it).
  PATH="$folder/bin:$PATH" QZ_WINE_ROOT="$folder/root" python3 -c \
    'import os, signal, sys; os.setsid(); signal.signal(signal.SIGINT, signal.SIG_DFL); os.execv(sys.argv[1], sys.argv[1:])' \
    "$folder/tree/tools/wine-tests.sh" --sessions 2 >"$folder/out" 2>&1 &
  run=$!
  for _ in $(seq 200); do [ "$(cat "$folder/ctests" 2>/dev/null | wc -l)" -ge 2 ] && break; sleep 0.05; done
  [ "$(cat "$folder/ctests" 2>/dev/null | wc -l)" -ge 2 ] || fail "$how: the sessions did not start: $(cat "$folder/out")"
  # shellcheck disable=SC2086 # the case's arguments, split
  kill ${how//RUN/$run}
  status=0
  wait "$run" || status=$?
  [ "$status" = "$expected" ] || fail "$how: the run ended with $status, not $expected"
  for session in 0 1; do
    grep -qxF "[$session] ctest stopped" "$folder/out" ||
      fail "$how: session $session's last line did not come through: $(cat "$folder/out")"
    [ ! -e "$folder/root/run$session" ] || fail "$how: the stage folder of session $session stays"
    flock -w 5 "$folder/root/slot$session.lock" true || fail "$how: the slot of session $session stays held"
  done
  # (Ended, it may stay a zombie where nothing reaps orphans.)
  while read -r server; do
    case $(ps -o stat= -p "$server") in '' | Z*) ;; *) fail "$how: a wineserver stays"; kill "$server" ;; esac
  done <"$folder/servers"
done

[ $failures -eq 0 ] && echo "$count passed" || exit 1
