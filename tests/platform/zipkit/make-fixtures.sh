#!/bin/sh
# Archives made by the real Info-ZIP zip, for the kit's tests. Usage:
# make-fixtures.sh OUTPUT_FOLDER
set -eu
out=$1
rm -rf "$out"
mkdir -p "$out/src/docs"
cd "$out/src"
printf 'hello, world\n' > readme.txt
printf 'the guide\n' > docs/guide.txt
printf 'upper\n' > Case.txt
printf 'lower\n' > case.txt
printf 'long\n' > 'a long file name.text'
seq 1 50000 > big.txt
touch -d '2021-03-04 05:06:08' readme.txt docs docs/guide.txt Case.txt case.txt \
  'a long file name.text' big.txt
zip -q -X ../plain.zip readme.txt docs docs/guide.txt Case.txt case.txt 'a long file name.text'
zip -q -X -P secret ../secret.zip readme.txt docs/guide.txt big.txt
