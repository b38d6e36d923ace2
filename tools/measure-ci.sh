#!/usr/bin/env bash
# Times the README's test command as CI runs it: a clean clone of the
# committed HEAD in a folder of its own, then .ci/run. Prints the wall time
# of each phase (the dependencies, each preset's build, each suite), the
# compiler cache's hit rate, the totals with every failed test by name, the
# number of Wine processes started and the ten longest of them.
#
#   measure-ci.sh [--cores N | --cpus LIST] [--fresh] [--keep] [--work DIR]
#
#   --cores N   pin the whole run to the first N processors (taskset)
#   --cpus LIST pin it to these processors (taskset's list, such as 2,3), so
#               that two runs can be compared side by side on one machine
#   --fresh     empty dependency and compiler caches of the run's own (in the
#               work folder; the shared caches are not touched). The fetched
#               Debian sources are copied from the shared cache when it has
#               them, since a machine without a route to the mirror cannot
#               fetch them again.
#   --keep      keep the work folder (clone, caches, full log) afterwards
#   --work DIR  where the clone and the log go (default: a new folder in /tmp)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/.." && pwd)

cpus= fresh= keep= work=
while [ $# -gt 0 ]; do
  case $1 in
    --cores) cpus=0-$(($2 - 1)); shift 2 ;;
    --cpus) cpus=$2; shift 2 ;;
    --fresh) fresh=1; shift ;;
    --keep) keep=1; shift ;;
    --work) work=$2; shift 2 ;;
    *) echo "usage: $0 [--cores N | --cpus LIST] [--fresh] [--keep] [--work DIR]" >&2; exit 2 ;;
  esac
done
[ -n "$work" ] || work=$(mktemp -d /tmp/qz-measure.XXXXXX)
mkdir -p "$work"
[ -n "$keep" ] || trap 'rm -rf "$work"' EXIT

clone=$work/clone
rm -rf "$clone"
git clone --quiet --no-hardlinks "$repo" "$clone"
# CI lays the shared folder out beside the clone.
[ -d "$repo/../shared" ] && ln -sfn "$(cd "$repo/../shared" && pwd)" "$work/shared"

if [ -n "$fresh" ]; then
  export QZ_DEPS_CACHE=$work/deps-cache QZ_CCACHE_DIR=$work/ccache
  rm -rf "$QZ_DEPS_CACHE" "$QZ_CCACHE_DIR"
  shared_src=/var/cache/qz-deps/src
  [ -d "$shared_src" ] && mkdir -p "$QZ_DEPS_CACHE" && cp -a "$shared_src" "$QZ_DEPS_CACHE/"
fi
export QZ_WINE_PROCESS_LOG=$work/wine-processes
: >"$QZ_WINE_PROCESS_LOG"

pin=()
[ -z "$cpus" ] || pin=(taskset -c "$cpus")

log=$work/ci.log
caches=warm
[ -z "$fresh" ] || caches=fresh
echo "measure-ci: processors ${cpus:-all}, $caches caches, clone of $(git -C "$repo" rev-parse --short HEAD) in $clone"
# Each line is stamped with the seconds since the start; a line "== ..." of
# the test command starts a phase.
status=0
(cd "$clone" && CI=true "${pin[@]}" bash .ci/run) 2>&1 | {
  start=${EPOCHREALTIME/./}
  while IFS= read -r line; do
    now=${EPOCHREALTIME/./}
    printf '%d.%d %s\n' $(((now - start) / 1000000)) $(((now - start) / 100000 % 10)) "$line"
  done
} >"$log" || status=$?

echo "== phases (wall seconds)"
awk '
  function close_phase(t) { if (name != "") printf "%8.1f  %s\n", t - from, name }
  NR == 1 { name = "setup and dependencies"; from = 0 }
  { t = $1; sub(/^[^ ]+ /, "") }
  /^== / && !/^== (disk|compiler cache|the ten)/ { close_phase(t); name = substr($0, 4); from = t }
  /^== the ten/ { close_phase(t); name = "" }
  END { close_phase(t); printf "%8.1f  total\n", t }' "$log"
grep -h '^[0-9.]* == compiler cache' "$log" | sed 's/^[0-9.]* == //' || true
sed -n 's/^[0-9.]* \(total: .*\)/\1/p' "$log"
# The test command names each failed test; the log goes with the work folder.
sed -n 's/^[0-9.]* \(failed: .*\)/\1/p' "$log"
echo "== Wine processes: $(wc -l <"$QZ_WINE_PROCESS_LOG") started; the ten longest (wall s, GoogleTest's own ms, command)"
sort -rn "$QZ_WINE_PROCESS_LOG" | awk 'NR <= 10' | sed "s|$clone/||g"
echo "== the ten longest outside GoogleTest's own time (start-up and exit, s)"
awk '$2 >= 0 {printf "%.3f %s\n", $1 - $2 / 1000, substr($0, index($0, $3))}' "$QZ_WINE_PROCESS_LOG" |
  sort -rn | awk 'NR <= 10' | sed "s|$clone/||g"
[ -z "$keep" ] || echo "measure-ci: log in $log"
exit $status
