#!/usr/bin/env bash
# Runs the engine on the hostile-argument project (HostileProject.lua,
# HostileCalls.lua) once per seed, in a Wine prefix of its own under FOLDER
# whose drives reach nothing outside the prefix. Fails on a crash, a hang,
# or a call that HostileCalls.lua reports; after a crash or a hang it prints
# the call that was running.
#
#   run-hostile.sh --engine runtime.exe --projwriter projwriter.exe --folder FOLDER
#                  [--seeds FIRST-LAST] [--print] [--from Library.Function]
#                  [--stall SECONDS] [--timeout SECONDS]
#
# A call that runs for --stall seconds (30) counts as hung, as does a run
# longer than --timeout seconds (900).
#
# CTest runs one seed; a longer run by hand takes more, e.g. --seeds 1-20
# --print (each call made is then printed); --from starts the calls at one
# function, the seed's draws staying the same.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
engine= projwriter= folder= seeds=1-1 print= from= timeout=900 stall=30
while [ $# -gt 0 ]; do
  case $1 in
    --engine) engine=$2; shift 2 ;;
    --projwriter) projwriter=$2; shift 2 ;;
    --folder) folder=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --print) print=1; shift ;;
    --from) from=$2; shift 2 ;;
    --timeout) timeout=$2; shift 2 ;;
    --stall) stall=$2; shift 2 ;;
    *) echo "run-hostile: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -n "$engine" ] && [ -n "$projwriter" ] && [ -n "$folder" ] || { sed -n '2,19p' "$0" >&2; exit 2; }
first=${seeds%-*} last=${seeds#*-}

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
export WINEPREFIX=$folder/prefix
stage=$WINEPREFIX/drive_c/hostile

xvfb_pid=
cleanup() {
  "$wineserver" -k >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  true
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ -z "${DISPLAY:-}" ]; then
  : > "$folder/display"
  Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$folder/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$folder/display" ] && break; sleep 0.05; done
  export DISPLAY=:$(cat "$folder/display")
fi

# The prefix, made once.
if [ ! -f "$WINEPREFIX/.hostile-ready" ]; then
  rm -rf "$WINEPREFIX"
  "$wine" wineboot -i </dev/null >/dev/null 2>&1
  "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
  "$wineserver" -w
  touch "$WINEPREFIX/.hostile-ready"
fi
"$wineserver" -k >/dev/null 2>&1 || true
# Every drive that leads out of the prefix goes (Z: is the host's root), so
# that no call can reach the host's files. No server runs meanwhile: a
# running one keeps the drives it has seen. HostileCalls.lua checks it again
# from inside before its first call.
prefix_real=$(realpath "$WINEPREFIX")
for link in "$WINEPREFIX"/dosdevices/?: "$WINEPREFIX"/dosdevices/?::; do
  [ -e "$link" ] || [ -L "$link" ] || continue
  case $(realpath -m "$link") in "$prefix_real"/*) ;; *) rm -f "$link" ;; esac
done
for link in "$WINEPREFIX"/dosdevices/?: "$WINEPREFIX"/dosdevices/?::; do
  [ -e "$link" ] || [ -L "$link" ] || continue
  case $(realpath -m "$link") in
    "$prefix_real"/*) ;;
    *) echo "run-hostile: $link still leads out of the prefix" >&2; exit 1 ;;
  esac
done

# The server and its helpers, detached from our output before anything runs.
"$wineserver" -p </dev/null >/dev/null 2>&1
"$wine" wineboot </dev/null >/dev/null 2>&1
# A crash ends the program instead of waiting in Wine's crash dialog.
"$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1


rm -rf "$stage"
mkdir -p "$stage/Quorvela" "$stage/tools"
cp "$engine" "$stage/Hostile.exe"
cp "$projwriter" "$stage/tools/projwriter.exe"
cp "$here/HostileProject.lua" "$here/HostileCalls.lua" "$stage/"
# The project writer and the engine are the product's own programs and leave
# no start mark: each start is made once, and a failure is told with its exit
# code and time, which tell a start Wine failed (1, within a tenth of a
# second, before the program's first word) from the program's own failure.
written=$EPOCHREALTIME code=0
"$wine" 'C:\hostile\tools\projwriter.exe' 'C:\hostile\HostileProject.lua' 'C:\hostile\Quorvela\Hostile.cdd' \
  </dev/null || code=$?
if [ $code -ne 0 ]; then
  printf 'run-hostile: the project writer ended with %d after %.2f s, started once; the project could not be written\n' \
    "$code" "$(awk -v start="$written" -v now="$EPOCHREALTIME" 'BEGIN {print now - start}')" >&2
  exit 1
fi

# The engine runs without a network where the system allows it: no name
# lookup waits on a name server, and no call reaches another machine.
isolate=
unshare -n true 2>/dev/null && isolate="unshare -n"

# What changes outside the test's folder is looked for in the source tree.
marker=$folder/started
touch "$marker"

status=0
for seed in $(seq "$first" "$last"); do
  rm -f "$stage/result.txt" "$stage/calls.log"
  echo "$seed${print:+ print}${from:+ from $from}" > "$stage/seed.txt"
  started=$(date +%s)
  $isolate "$wine" 'C:\hostile\Hostile.exe' </dev/null >/dev/null 2>&1 &
  pid=$!
  # A call that has not returned within $stall seconds hangs.
  hung= last_size=-1 still=0
  while kill -0 $pid 2>/dev/null; do
    sleep 1
    size=$(stat -c %s "$stage/calls.log" 2>/dev/null || echo 0)
    if [ "$size" = "$last_size" ]; then still=$((still + 1)); else still=0 last_size=$size; fi
    if [ $still -ge "$stall" ] || [ $(( $(date +%s) - started )) -ge "$timeout" ]; then
      hung=1
      kill $pid 2>/dev/null || true
      break
    fi
  done
  set +e
  wait $pid
  code=$?
  set -e
  calls=$(grep -vc '^--' "$stage/calls.log" 2>/dev/null || true)
  [ -n "$print" ] && grep -v '^--' "$stage/calls.log"
  if [ ! -s "$stage/result.txt" ]; then
    if [ -n "$hung" ]; then
      what="hung (a call ran for $still s)"
    else
      what="ended with code $code after $(($(date +%s) - started)) s (started once)"
    fi
    echo "seed $seed: the engine $what after $calls calls; the last call:" >&2
    grep -v '^--' "$stage/calls.log" | tail -n 1 >&2 || true
    status=1
    "$wineserver" -k >/dev/null 2>&1 || true
    "$wineserver" -p </dev/null >/dev/null 2>&1
    "$wine" wineboot </dev/null >/dev/null 2>&1
    continue
  fi
  if [ "$(wc -l < "$stage/result.txt")" -gt 1 ] || grep -q '^stopped' "$stage/result.txt"; then
    echo "seed $seed: calls that failed:" >&2
    grep -v '^done' "$stage/result.txt" >&2
    status=1
  fi
  echo "seed $seed: $(head -n 1 "$stage/result.txt" | tr -d '\r' | grep -o '[0-9]*$') calls in $(( $(date +%s) - started )) s, exit code $code"
done

root=$(cd "$here/../../.." && pwd)
changed=$(find "$root" \( -path "$root/build" -o -path "$root/.git" \) -prune -o -newer "$marker" -type f -print |
  head -n 20)
if [ -n "$changed" ]; then
  echo "run-hostile: files outside the test's folder changed:" >&2
  echo "$changed" >&2
  status=1
fi
exit $status
