#!/usr/bin/env bash
# usage: tools/play.sh [[--code-page N] PROJECT.lua | -h | --help]
# Sets up the machine, builds the engine and plays a project: the bundled
# sample, or the project description given. --code-page N is handed to the
# project writer: the Windows code page of the systems the project is for
# (1252 when not given), which a UTF-8 description's texts are written in. The engine is staged as a
# published project is laid out: <name>.exe beside Quorvela/<name>.cdd and
# the files of the description's folder, <name> being the description's file
# name. There each Buttons/<button>.lua becomes Buttons/<button>.btn (with
# tools/buttonmaker), then the project writer checks the description and
# writes the data file; its errors stop the play, and so does a writer that
# ended in error without a finding (its exit code is printed). The stage,
# build/play, keeps what a project wrote beside itself (an INI file, a log)
# from one play to the next; what play lays out there is laid out anew.
# With a $DISPLAY the engine opens there and runs until you close it; without
# one it runs on a private Xvfb display, a screenshot is saved and its path
# printed, the message boxes then open are told with their texts, and the
# engine is closed; an error box of the engine's among them (a script error,
# an action plug-in or a grid's file that did not load, a video that could
# not go full screen, a failure of the engine) ends the play with 1, and so
# does an engine that ended or crashed before the boxes were read; any other
# box ends it with 0 (tools/play-offscreen.sh).
# A box is told by its caption and the first line of its text as the engine
# writes them (tools/tell-boxes.sh), so a box the project shows itself
# (Dialog.Message) in the engine's words is taken for the engine's: with the
# caption "Error", a text that starts "Error: ", that ends in " (0x", eight
# hexadecimal digits (0-9, a-f) and ")", that ends in ": " and one of the
# class library's file-error texts ("The file could not be located." ...), or
# that is "Unable to load grid data" or "Unable to save grid list"; with the
# caption "Load Error", a text that starts "Failed to load plugin: "; with
# the caption "Runtime", a text that is one of the engine's own there or
# starts as one of those it completes ("Failed to read _proj.dat: " ...).
#
# Every project plays on one Wine machine, play's own prefix
# ($QZ_WINE_ROOT/prefix-play), kept from one play to the next whatever tests
# run beside it: what a project saved there (Application.SaveValue, the
# registry, files under C:) it finds again. A play waits while another play
# runs there. Remove that folder, with no play running, to start afresh.
#
# Settings, from the environment:
#   QZ_PLAY_SECONDS     seconds from the engine's first window to the
#                       screenshot and the boxes (4)
#   QZ_PLAY_SCREENSHOT  the screenshot (build/play-screenshot.png)
#   QZ_WINE_ROOT        the Wine prefixes (/tmp/qz-wine-<uid>); a folder of
#                       your own where others play or test as your user
#   QZ_CCACHE_DIR       the compiler cache (/var/cache/qz-ccache)
#   QZ_DEPS_CACHE       the cross-built third-party libraries
#                       (/var/cache/qz-deps)
#   QZ_WINE_RETRY_LOG   a file where each start that Wine failed before
#                       the program's code ran, and that was tried once
#                       more, is added (none when unset)
set -euo pipefail
# The header above is the usage text.
case ${1:-} in -h | --help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
code_page=()
if [ "${1:-}" = --code-page ]; then
  [ $# -ge 3 ] || { echo "play.sh: --code-page needs a code page and a project description" >&2; exit 2; }
  code_page=(--code-page "$2")
  shift 2
fi
description=${1:-}
if [ -n "$description" ]; then
  [ -f "$description" ] || { echo "play.sh: no project description $description" >&2; exit 2; }
  description=$(realpath "$description")
fi
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD

tools/setup.sh

# A build folder configured by a clone in another folder (this clone copied
# or moved) cannot be configured again here: it is made anew.
build=$root/build/mingw64
if [ -f "$build/CMakeCache.txt" ]; then
  configured=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
  if [ "$(realpath -m "$configured")" != "$(pwd -P)" ]; then
    echo "play.sh: $build was configured by a clone in $configured; configuring it anew"
    rm -rf "$build"
  fi
fi
. tools/compiler-cache.sh
# Once configured, the build runs cmake again by itself where a CMakeLists
# or a cmake file changed; only the presets and the way they are configured
# are not watched. Configuring anew took 13 of a later play's seconds on a
# loaded machine: it is done where the folder was never configured, or was
# configured from other presets or settings (kept in $configured_as).
configured_as=$build/.configured-by-play
settings=$({ cat CMakePresets.json 2>/dev/null || true; declare -f qz_configure; } | md5sum)
if [ ! -f "$build/build.ninja" ] || [ "$(cat "$configured_as" 2>/dev/null)" != "$settings" ]; then
  rm -f "$configured_as"
  qz_configure mingw64
  echo "$settings" >"$configured_as"
fi
cmake --build --preset mingw64 --target runtime projwriter buttonmaker sample_data openboxes
echo "play.sh: compiler cache: $(qz_cache_share)"

# The published layout: the engine beside its data folder. What a project
# writes beside itself (an INI file, a log) is kept from one play to the
# next: only what play laid out the last time (listed in $laid) is taken
# away, and laid out anew.
stage=$root/build/play
laid=$stage/.laid-out-by-play
mkdir -p "$stage"
# remove_laid_out: removes the files listed in $laid. The list is a file
# anyone may edit: a line that leads off the stage (an absolute path, "..",
# a folder that is a link to elsewhere) is left alone, and said, and so is a
# folder (play lists files only).
remove_laid_out() {
  local here path folder
  here=$(realpath "$stage")
  while IFS= read -r path; do
    [ -n "$path" ] || continue
    folder=.
    [[ $path != */* ]] || folder=${path%/*}
    if [[ $path != /* && ${path##*/} != @(.|..) ]] && folder=$(realpath -m -- "$stage/$folder") &&
      [[ $folder/ == "$here"/* ]]; then
      [ ! -d "$folder/${path##*/}" ] || { echo "play.sh: $path, listed in $laid, is a folder: left alone" >&2; continue; }
      rm -f -- "$folder/${path##*/}"
    else
      echo "play.sh: $path, listed in $laid, is not on the stage: left alone" >&2
    fi
  done <"$laid"
}
[ ! -f "$laid" ] || remove_laid_out
: >"$laid"
# lay_out FOLDER: copies FOLDER's files onto the stage and lists them.
lay_out() {
  cp -r "$1/." "$stage/"
  (cd "$1" && find . -type f) >>"$laid"
}
# run_maker MAKER MADE PROGRAM ARGS...: runs one of the build's makers, which
# writes MADE on the stage. One that fails stops the play and says so, also
# when it ended without a word (a crash, a stack that ran out). The maker's
# words come on the harness's output; the harness's own (a prefix made) on
# its error output.
run_maker() {
  local maker=$1 made=$2 said findings= status=0
  shift 2
  echo "./$made" >>"$laid"
  said=$(mktemp "${TMPDIR:-/tmp}/qz-play-maker.XXXXXX")
  tools/wine-harness.sh "$@" | tee "$said" || status=${PIPESTATUS[0]}
  [ -s "$said" ] || findings=" and no finding"
  rm -f "$said"
  [ "$status" -eq 0 ] && return 0
  echo "play.sh: the $maker ended with exit code $status$findings; $made was not written, nothing is played" >&2
  exit 1
}
if [ -z "$description" ]; then
  name=Sample
  # The sample with its data file and button file, laid out by the build.
  lay_out build/mingw64/samples/Sample
else
  name=$(basename "$description" .lua)
  lay_out "$(dirname "$description")"
  for button in "$stage"/Buttons/*.lua; do
    [ -e "$button" ] || continue
    run_maker "button maker" "Buttons/$(basename "${button%.lua}").btn" build/mingw64/tools/buttonmaker/buttonmaker.exe \
      "Z:$button" "Z:${button%.lua}.btn"
  done
  mkdir -p "$stage/Quorvela"
  run_maker "project writer" "Quorvela/$name.cdd" build/mingw64/tools/projwriter/projwriter.exe --name "$description" \
    "${code_page[@]}" "Z:$stage/$(basename "$description")" "Z:$stage/Quorvela/$name.cdd"
fi
cp build/mingw64/core/app/runtime.exe "$stage/$name.exe"
echo "./$name.exe" >>"$laid"

if [ -n "${DISPLAY:-}" ]; then
  cd "$stage" && exec "$root/tools/wine-harness.sh" --display --prefix play "$name.exe"
fi

exec tools/play-offscreen.sh "$stage/$name.exe" build/mingw64/tools/openboxes/openboxes.exe \
  "${QZ_PLAY_SCREENSHOT:-$root/build/play-screenshot.png}"
