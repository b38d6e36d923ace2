#!/bin/sh
# Packs the three stream fixtures with Info-ZIP's zip under the project
# archive's password, as data files are packed: make-infozip.sh OUT.cdd DATA_DIR
# The password's bytes are mostly above 0x7F; they reach zip as raw bytes.
set -eu
out=$1
data=$2
password=
i=0
while [ $i -lt 65 ]; do
  password="$password$(printf "\\$(printf %o $((0x81 + (i * 97 + 29) % 127)))")"
  i=$((i + 1))
done
mkdir -p "$(dirname "$out")"
rm -f "$out"
LC_ALL=C zip -q -j -P "$password" "$out" "$data/_proj.dat" "$data/_detect.dat" "$data/_fonts.dat"
