#!/usr/bin/env bash
# Runs the print jobs test in a Wine prefix of its own under FOLDER (made
# once), with a file printer installed there: no other test's prefix ever
# holds a printer. The jobs run first; ghostscript turns each PostScript job
# into a 75 dpi picture; then the sheet checks read the pictures.
#
#   run-print.sh --test print_engine_test.exe --printer qz_file_printer.exe --folder FOLDER
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../../.." && pwd)
test= printer= folder=
while [ $# -gt 0 ]; do
  case $1 in
    --test) test=$2; shift 2 ;;
    --printer) printer=$2; shift 2 ;;
    --folder) folder=$2; shift 2 ;;
    *) echo "run-print: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -n "$test" ] && [ -n "$printer" ] && [ -n "$folder" ] || { sed -n '2,8p' "$0" >&2; exit 2; }
command -v gs >/dev/null || { echo "run-print: ghostscript (gs) is missing; run tools/setup.sh" >&2; exit 1; }
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
test=$(realpath "$test")
printer=$(realpath "$printer")

# Inside the harness's session: a session of our own, on the same display.
if [ -z "${QZ_PRINT_SESSION:-}" ]; then
  exec env -u QZ_WINE_SESSION QZ_PRINT_SESSION=1 QZ_WINE_ROOT="$folder/wine" \
    "$root/tools/wine-harness.sh" --display --host bash "$0" --test "$test" --printer "$printer" --folder "$folder"
fi

jobs=$WINEPREFIX/drive_c/qzprint
rm -rf "$jobs"
mkdir -p "$jobs"
export QZ_PRINT_JOBS='C:\qzprint'
# The jobs test takes the printer away for its last case.
export QZ_FILE_PRINTER="Z:${printer//\//\\}"
"$root/tools/wine-harness.sh" "$printer" add "Sheet File" 'C:\qzprint\job.ps'

status=0
"$root/tools/wine-harness.sh" "$test" --gtest_filter='PrintJobs.*' || status=$?
for job in "$jobs"/*.ps; do
  [ -e "$job" ] || continue
  [ "$(basename "$job")" = job.ps ] && continue
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r75 -sOutputFile="${job%.ps}.png" "$job" || status=1
done
"$root/tools/wine-harness.sh" "$test" --gtest_filter='PrintSheets.*' || status=$?
"$root/tools/wine-harness.sh" "$printer" remove "Sheet File" || true
exit $status
