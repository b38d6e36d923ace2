#!/bin/sh
# Archives made by Info-ZIP zip and by python's zipfile, for the Zip library's
# checks. Usage: make-zip-fixtures.sh OUTPUT_FOLDER
set -eu
out=$1
rm -rf "$out"
mkdir -p "$out/src/tree/sub/deeper" "$out/dirfirst/dir"
cd "$out/src"
printf 'top level\n' > top.txt
seq 1 20000 > tree/numbers.txt
printf 'in sub\n' > tree/sub/a.txt
head -c 5000 /dev/urandom > tree/sub/deeper/noise.bin
touch -d '2021-03-04 05:06:08' top.txt tree/numbers.txt tree/sub/a.txt tree/sub/deeper/noise.bin
zip -q -X -r -P pw ../tree-pw.zip tree
cd "$out/dirfirst"
printf 'file in dir\n' > dir/file.txt
zip -q -X -r ../dirfirst.zip dir
cd "$out"
python3 - <<'PY'
import zipfile
def entry(name, date=(2021, 3, 4, 5, 6, 8)):
    info = zipfile.ZipInfo(name, date)
    info.compress_type = zipfile.ZIP_DEFLATED
    return info
with zipfile.ZipFile("hostile.zip", "w") as z:
    for name in ["../evil.txt", "C:/x.txt", "/abs.txt", "CON", "sub/nul.txt", "ok.txt"]:
        z.writestr(entry(name), "written by " + name)
with zipfile.ZipFile("dated.zip", "w") as z:
    z.writestr(entry("old.txt"), "old entry")
    z.writestr(entry("new.txt", (2100, 1, 1, 0, 0, 0)), "new entry")
with zipfile.ZipFile("empty.zip", "w"):
    pass
data = open("tree-pw.zip", "rb").read()
open("truncated.zip", "wb").write(data[: len(data) // 2])
damaged = bytearray(data)
damaged[len(damaged) - 22 + 16] ^= 0x55  # the directory's offset
open("damaged.zip", "wb").write(bytes(damaged))
open("notazip.zip", "w").write("just some text, no archive here\n" * 4)
PY
