#!/usr/bin/env bash
# Runs Windows programs under Wine in a private, repeatable session: its own
# prefix, its own Xvfb display, its own folder for what the run stages
# (QZ_RUN_FOLDER), a null sound device, and a wineserver started
# detached before anything runs (Wine's helper processes would otherwise hold
# CTest's output pipe). It stops exactly what it started.
#
#   wine-harness.sh PROGRAM.exe [ARGS...]   run one program (CTest's emulator)
#   wine-harness.sh --host CMD [ARGS...]    run a host command (ctest) inside one session
#   wine-harness.sh --display ...           use $DISPLAY instead of a private Xvfb
#   wine-harness.sh --prefix NAME ...       run in the prefix of NAME's own,
#                                           prefix-NAME, kept from run to run,
#                                           waiting while another session holds it
#
# Inside a session (QZ_WINE_SESSION set) a program is simply run.
set -euo pipefail

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# Wine names the host's files, and reads a program's arguments, in the
# character set of the host's locale. Under C or POSIX that is ASCII, and a
# folder named Projekte-Ä (its name UTF-8 on disk) cannot be named at all:
# there Wine is given UTF-8 for the character set alone; the rest of the
# locale, and with it the Windows code page, stays as it was.
if [ "$(locale charmap 2>/dev/null)" = ANSI_X3.4-1968 ]; then
  [ -z "${LC_ALL:-}" ] || export LANG=$LC_ALL
  unset LC_ALL
  export LC_CTYPE=C.UTF-8
fi

# Runs a program inside the session. Its output goes to a file that is
# followed onto ours, never through a pipe: a Wine helper the program starts
# on the way (the desktop's explorer.exe when the desktop went idle between
# tests, services started on demand) inherits its output, lives on after it,
# and would hold a pipe, and so CTest, open until it ends.
# A program is started once; the one start tried once more, a start Wine
# failed before the program's own code ran, is told by the start mark: the
# rule, and why, in README.md ("Starts tried once more").
# With QZ_WINE_PROCESS_LOG set, each start adds a line to that file, one
# whose harness was killed too (log_if_killed): the process's wall time, the time GoogleTest reports for its tests (-1 when
# none) and the command, so that start-up and exit costs can be told apart.
run_in_session() {
  local status try
  for try in first again; do
    status=0
    start_program "$@" || status=$?
    [ "$status" -eq "$failed_start_status" ] && [ ! -s "$run_out" ] && ! [ -e "$run_mark" ] && leaves_mark "$1" ||
      break
    local line
    line=$(printf 'wine-harness: %s ended with %d after %.2f s before its own code ran (a start Wine failed)' \
      "$1" "$status" "$run_seconds")
    rm -f "$run_out" "$run_mark"
    [ $try = first ] || { echo "$line again" >&2; return "$status"; }
    echo "$line; starting it once more" | tee -a "${QZ_WINE_RETRY_LOG:-/dev/null}" >&2
  done
  # A failure without a word would leave CTest's log empty: its code and
  # time say whether it is the program's or a start Wine failed.
  if [ "$status" -ne 0 ] && [ ! -s "$run_out" ]; then
    printf 'wine-harness: %s ended with %d after %.2f s without a line of output, started once: %s\n' \
      "$1" "$status" "$run_seconds" "$(what_ran "$1")" >&2
  fi
  rm -f "$run_out" "$run_mark"
  return "$status"
}

# The exit Wine gives a start it failed before the program's code ran.
failed_start_status=1

# What the start mark says of the program's last start.
what_ran() {
  if ! leaves_mark "$1"; then
    echo "it leaves no start mark, so a start Wine failed (1, in a tenth of a second) looks the same"
  elif [ -e "$run_mark" ]; then
    echo "its code ran (it left its start mark)"
  else
    echo "its code never ran (it left no start mark)"
  fi
}

# Whether the program holds the start mark's code (its variable's name).
leaves_mark() {
  grep -qaF QZ_STARTED_MARK "$1" 2>/dev/null
}

# Starts the program once; its output stays in $run_out, the mark it leaves
# in $run_mark, its wall time in $run_seconds.
start_program() {
  local start=$EPOCHREALTIME pid status=0
  run_out=$(mktemp "${TMPDIR:-/tmp}/qz-wine-out.XXXXXX")
  run_mark=$run_out.started
  log_if_killed "$start" "$@"
  QZ_STARTED_MARK="Z:$run_mark" "$wine" "$@" >"$run_out" 2>&1 </dev/null &
  pid=$!
  # Whoever stops the harness stops the program (play.sh ends its engine so);
  # log_if_killed writes its line.
  trap 'kill "$pid" 2>/dev/null; exit 143' TERM INT HUP
  tail -s 0.1 -n +1 -f --pid=$pid "$run_out" &
  wait "$pid" || status=$?
  wait $! || true
  run_seconds=$(seconds_since "$start")
  log_process "$run_seconds" "$run_out" "$@"
  rm -f "$run_out.unlogged"
  return "$status"
}

seconds_since() {
  awk -v start="$1" -v now="$EPOCHREALTIME" 'BEGIN {printf "%.3f", now - start}'
}

# CTest ends a program that ran out of its time by killing the harness and
# all it started, with SIGKILL: no trap of ours runs. A watcher outside that
# tree (its parent gone at once, it is nobody's child of ours) waits for the
# harness to end, and when it ended without the program's line writes it,
# with the time until then and no GoogleTest time, and removes what the
# program left; so the process log counts every Wine start.
log_if_killed() {
  local harness=$BASHPID
  : >"$run_out.unlogged"
  ( (tail -s 0.2 -f --pid="$harness" /dev/null
    if [ -e "$run_out.unlogged" ]; then
      log_process "$(seconds_since "$1")" "$run_out" "${@:2}"
      rm -f "$run_out" "$run_mark" "$run_out.unlogged"
    fi) </dev/null >/dev/null 2>&1 &)
}

log_process() {
  local seconds=$1 out=$2
  shift 2
  [ -n "${QZ_WINE_PROCESS_LOG:-}" ] || return 0
  local tests
  # The whole line is replaced: GoogleTest's last line may end in a CR.
  tests=$(sed -n 's/^\[==========\] .* ran\. (\([0-9]*\) ms total).*/\1/p' "$out" | tail -n 1)
  printf '%s %d %s\n' "$seconds" "${tests:--1}" "$*" >>"$QZ_WINE_PROCESS_LOG"
}

usage() {
  echo "usage: $0 [--display] [--host] [--prefix NAME] COMMAND [ARGS...]" >&2
  exit 2
}

use_display=
host=
own=
while [ $# -gt 0 ]; do
  case $1 in
    --display) use_display=1; shift ;;
    --host) host=1; shift ;;
    --prefix) [ $# -ge 2 ] || usage; own=$2; shift 2 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || usage
[[ -z $own || $own =~ ^[A-Za-z0-9_]+$ ]] || { echo "wine-harness: a prefix's name is letters, digits and _" >&2; exit 2; }

# Inside a session its prefix and display are taken as they are.
if [ -n "${QZ_WINE_SESSION:-}" ]; then
  case "${1:-}" in *.exe|*.EXE) run_in_session "$@"; exit ;; *) exec "$@" ;; esac
fi

root=${QZ_WINE_ROOT:-/tmp/qz-wine-$(id -u)}
mkdir -p "$root"

# One prefix per concurrent session: take the first free slot. A prefix of
# its own (play's, whose projects find what they saved the last time) is
# one slot, waited for while another session holds it.
exec {lockfd}>/dev/null
if [ -n "$own" ]; then
  slot=-$own
  exec {lockfd}>"$root/slot$slot.lock"
  # The last session there may still be ending (its wineserver, its
  # watchers): that short wait goes unsaid.
  flock -w 3 "$lockfd" || {
    echo "wine-harness: waiting for the session that runs in $root/prefix$slot to end" >&2
    flock "$lockfd"
  }
else
  for slot in 0 1 2 3 4 5 6 7 8 9; do
    exec {lockfd}>"$root/slot$slot.lock"
    flock -n "$lockfd" && break
    [ $slot = 9 ] && flock "$lockfd"
  done
fi
export WINEPREFIX=$root/prefix$slot

# The run's own folder, where its tests and benchmarks stage their engines
# (tests/driver/StageFolder.h), named to them in QZ_RUN_FOLDER as Windows
# sees it. A run killed before it ended leaves its stages there: the next
# session in the slot, the only one that can take it, empties it first.
run_folder=$root/run$slot
rm -rf "$run_folder"
mkdir -p "$run_folder"
export QZ_RUN_FOLDER="Z:${run_folder//\//\\}"

# A run stopped by a signal ends its session as one that ends by itself
# does: its command and what that started first, so that nothing starts Wine
# again, then the wineserver and its services, the stages and the display,
# which would otherwise hold the slot, and a prefix of 700 MB with it, for
# good. A second signal, or a reader of our output gone (a prefixer stopped
# with the run, a closed terminal), must not cut that short: "Terminated",
# written to a closed pipe, would kill the shell before its EXIT trap ran.
# INT cannot be trapped where it was ignored as the harness started (a
# background job of a script, as tools/wine-tests.sh starts the sessions):
# there whoever started it stops it with TERM.
xvfb_pid=
host_pid=
cleanup() {
  trap '' INT TERM HUP PIPE
  "$wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$run_folder"
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  true
}
stop() {
  trap '' INT TERM HUP PIPE
  if [ -n "$host_pid" ]; then
    kill -TERM -- -"$host_pid" 2>/dev/null || true
    wait "$host_pid" 2>/dev/null || true
  fi
  exit "$1"
}
trap cleanup EXIT
trap 'stop 129' HUP
trap 'stop 130' INT
trap 'stop 141' PIPE
trap 'stop 143' TERM

# A null ALSA device, so that sound can be opened without a sound card.
cat > "$root/alsa-null.conf" <<'ALSA'
pcm.!default { type null }
ctl.!default { type hw card 0 }
ALSA
export ALSA_CONFIG_PATH=/usr/share/alsa/alsa.conf:$root/alsa-null.conf

if [ -z "$use_display" ] || [ -z "${DISPLAY:-}" ]; then
  displayfile=$root/display$slot
  : > "$displayfile"
  Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$displayfile" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.05; done
  [ -s "$displayfile" ] || { echo "wine-harness: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=:$(cat "$displayfile")
fi

# tried_twice WHAT COMMAND...: runs one of Wine's own steps, and once more
# when it fails (README.md, "Starts tried once more"); a failure is told with
# what the step said.
tried_twice() {
  local what=$1 said status try line
  shift
  said=$(mktemp "${TMPDIR:-/tmp}/qz-wine-step.XXXXXX")
  for try in first again; do
    status=0
    "$@" </dev/null >"$said" 2>&1 || status=$?
    [ "$status" -ne 0 ] || break
    line="wine-harness: $what ended with $status ($(tr '\n' ' ' <"$said" | sed 's/ *$//'))"
    [ $try = first ] || { echo "$line again" >&2; break; }
    echo "$line; starting it once more" | tee -a "${QZ_WINE_RETRY_LOG:-/dev/null}" >&2
  done
  rm -f "$said"
  return "$status"
}

# A prefix made from nothing; what a failed try left, its server too, goes.
new_prefix() {
  "$wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
  "$wine" wineboot -i
}

make_prefix() {
  echo "wine-harness: creating Wine prefix $WINEPREFIX" >&2
  tried_twice "the new prefix's wineboot" new_prefix
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
}

# The prefix's settings; the ready marker holds their version, so that a
# prefix made before a setting was added gets it without being made anew.
# A crashing program ends at once with its exception's code (5 for an access
# violation): Wine's crash dialog is off, as on the private display nobody
# would answer it and the program would wait on it for ever; and so is the
# debugger Wine starts on a crash, whose ending of the program leaves its exit
# code 0 as often as not, so that a crash could pass for a success.
# The user's Desktop, Documents, Pictures, Music, Videos and Downloads are
# folders of the prefix: Wine makes them links into the home folder of
# whoever runs it, where a project's shortcut, or a file a test writes on
# the desktop, would land.
prefix_settings=3
write_settings() {
  "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f &&
    "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f &&
    "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d '' /f &&
    "$wineserver" -w
}
apply_settings() {
  local folder
  for folder in "$WINEPREFIX"/drive_c/users/*/{Desktop,Documents,Pictures,Music,Videos,Downloads}; do
    [ ! -L "$folder" ] || { rm "$folder" && mkdir "$folder"; }
  done
  tried_twice "the prefix's settings (reg add)" write_settings
  echo "$prefix_settings" >"$WINEPREFIX/.qz-ready"
}
[ -f "$WINEPREFIX/.qz-ready" ] || make_prefix
[ "$(cat "$WINEPREFIX/.qz-ready" 2>/dev/null)" = "$prefix_settings" ] || apply_settings

# The server and its helpers, detached from our output before anything runs.
"$wineserver" -p </dev/null >/dev/null 2>&1
tried_twice "the session's wineboot" "$wine" wineboot

export QZ_WINE_SESSION=1
status=0
if [ -n "$host" ]; then
  # In a process group of its own, which stop() ends whole (CTest, and the
  # tests it runs), and in the background: the shell runs a trap only once
  # its foreground command has ended.
  setsid "$@" <&0 &
  host_pid=$!
  wait "$host_pid" || status=$?
else
  run_in_session "$@" || status=$?
fi
exit $status
