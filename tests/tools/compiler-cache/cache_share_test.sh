#!/usr/bin/env bash
# qz_cache_share on the counters a build leaves: the share of compiles the
# cache answered, and a plain word when the build compiled nothing.
#
#   cache_share_test.sh tools/compiler-cache.sh
set -euo pipefail
script=$(realpath "$1")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
QZ_CCACHE_DIR=$folder/cache . "$script"

failures=0
# the log's lines, ";" between them | the report
cases=(
  "|nothing to compile, the build was up to date"
  "# a.cpp;local_storage_hit|nothing to compile, the build was up to date"
  "# a.cpp;direct_cache_hit;# b.cpp;preprocessed_cache_hit;direct_cache_miss;# c.cpp;cache_miss|2 of 3 compiles from the cache (67%)"
  "# a.cpp;cache_miss;direct_cache_miss;preprocessed_cache_miss|0 of 1 compiles from the cache (0%)"
)
for case in "${cases[@]}"; do
  counters=${case%%|*} expected=${case#*|}
  echo -n "$counters" | tr ';' '\n' >"$CCACHE_STATSLOG"
  actual=$(qz_cache_share)
  if [ "$actual" != "$expected" ]; then
    echo "counters \"$counters\": \"$actual\", expected \"$expected\"" >&2
    failures=$((failures + 1))
  fi
done
[ $failures -eq 0 ] && echo "${#cases[@]} passed" || exit 1
