#!/usr/bin/env bash
# Sets up the machine, builds the engine and plays the bundled sample project.
# With a $DISPLAY the engine opens there and runs until you close it; without
# one it runs on a private Xvfb display, a screenshot is saved and its path
# printed, and the engine is closed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD

tools/setup.sh
cmake --preset mingw64 >/dev/null
cmake --build --preset mingw64 --target runtime sample_data

# The published layout: the engine beside its data folder.
stage=$root/build/play
rm -rf "$stage" && mkdir -p "$stage"
cp build/mingw64/core/app/runtime.exe "$stage/Sample.exe"
if [ -d samples/Sample ]; then
  cp -r samples/Sample/. "$stage/"
fi
# The sample's data file, written by the build (Quorvela/Sample.cdd).
cp -r build/mingw64/samples/Sample/. "$stage/"

if [ -n "${DISPLAY:-}" ]; then
  cd "$stage" && exec "$root/tools/wine-harness.sh" --display Sample.exe
fi

shot=$root/build/play-screenshot.png
cd "$stage"
"$root/tools/wine-harness.sh" --host bash -c '
  "$1" Sample.exe & engine=$!
  sleep "${QZ_PLAY_SECONDS:-4}"
  xwd -root -display "$DISPLAY" | convert xwd:- "$2"
  kill "$engine" 2>/dev/null || true' play "$root/tools/wine-harness.sh" "$shot"
echo "screenshot: $shot"
