#!/usr/bin/env bash
# Files named past ASCII (UTF-8 on disk) named to a program run by the Wine
# harness under the C locale, where the host's character set is ASCII: the
# project writer reads its description in Projekte-Ä and writes Café.cdd
# beside it, under those names on the host.
#
#   c_locale_names_test.sh wine-harness.sh projwriter.exe FOLDER
set -euo pipefail
harness=$1 writer=$2 folder=$3
rm -rf "$folder" && mkdir -p "$folder/Projekte-Ä"
echo "return { Pages = { { Name = 'Home' } } }" >"$folder/Projekte-Ä/Tour.lua"
windows=Z:${folder//\//\\}\\Projekte-Ä
status=0
LC_ALL=C LANG=C "$harness" "$writer" "$windows\\Tour.lua" "$windows\\Café.cdd" || status=$?
[ "$status" = 0 ] || { echo "c_locale_names_test: the writer ended with $status" >&2; exit 1; }
names=$(cd "$folder/Projekte-Ä" && ls)
[ "$names" = "$(printf 'Café.cdd\nTour.lua')" ] || { echo "c_locale_names_test: the folder holds: $names" >&2; exit 1; }
# The listing is read whole first: grep -q leaves at its match, and unzip,
# still writing, would end by the broken pipe, which pipefail counts.
listing=$(unzip -l "$folder/Projekte-Ä/Café.cdd")
grep -q ' _proj\.dat$' <<<"$listing" || { echo "c_locale_names_test: Café.cdd holds no _proj.dat" >&2; exit 1; }
echo "1 passed"
