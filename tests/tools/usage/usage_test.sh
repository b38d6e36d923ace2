#!/usr/bin/env bash
# tools/play.sh and tools/test-all.sh given -h or --help: each prints its
# usage and ends with 0, and does nothing else; play's names the settings
# the README gives for it. They run from a copy of the
# tools folder whose setup.sh only leaves a mark: whatever they would start
# first (setting up the machine) leaves it, and nothing real is started.
#
#   usage_test.sh TOOLS_FOLDER
set -euo pipefail
tools=$(realpath "$1")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/tools"
cp "$tools/play.sh" "$tools/test-all.sh" "$folder/tools/"
printf '#!/bin/sh\ntouch "%s/started"\nexit 1\n' "$folder" >"$folder/tools/setup.sh"
chmod +x "$folder/tools/setup.sh"

failures=0 count=0
for command in play.sh test-all.sh; do
  for option in -h --help; do
    count=$((count + 1))
    rm -f "$folder/started"
    status=0
    out=$(cd "$folder" && timeout 20 bash "tools/$command" "$option" 2>&1) || status=$?
    problems=()
    [ "$status" -eq 0 ] || problems+=("ended with $status")
    [[ $out == "usage: tools/$command "* ]] || problems+=("printed no usage")
    [ ! -e "$folder/started" ] || problems+=("started setting up the machine")
    if [ ${#problems[@]} -gt 0 ]; then
      (IFS=,; echo "$command $option: ${problems[*]}") >&2
      echo "$out" | head -n 5 >&2
      failures=$((failures + 1))
    fi
  done
done
# The settings the README gives that play reads, itself or through the tools
# it runs, are named in its usage.
count=$((count + 1))
usage=$(cd "$folder" && bash tools/play.sh --help)
read_by_play=$(grep -ohE '\$\{QZ_[A-Z_]+' "$tools"/{play,play-offscreen,setup,compiler-cache,wine-harness}.sh |
  sed 's/^..//' | sort -u)
given=$(grep -ohE '\bQZ_[A-Z_]+' "$tools/../README.md" | sort -u)
settings=$(comm -12 <(echo "$read_by_play") <(echo "$given"))
[ "$(wc -l <<<"$settings")" -ge 4 ] || { echo "only these settings found: $settings" >&2; failures=$((failures + 1)); }
for setting in $settings; do
  grep -qw -- "$setting" <<<"$usage" || { echo "play.sh's usage does not name $setting" >&2; failures=$((failures + 1)); }
done

[ $failures -eq 0 ] && echo "$count passed" || exit 1
