#!/usr/bin/env bash
# tools/play.sh between the build and the play, with stand-ins for what it
# starts: it runs from a copy of the tools folder whose setup, build, Wine
# harness and player are scripts. The harness stands in for the button maker
# and the project writer (each writes its file, or ends with a code, with or
# without a finding, as told); the player adds a line to Saved.ini beside the
# engine, as a project that keeps its settings would.
#  - What a project wrote beside itself is kept from one play to the next;
#    what play laid out is laid out anew (a file gone from the project's
#    folder is gone from the stage).
#  - A maker that fails stops the play with its exit code, and says when it
#    printed no finding.
#  - A code page named to play is named to the writer, and none otherwise.
#
#   play_stage_test.sh TOOLS_FOLDER
set -euo pipefail
tools=$(realpath "$1")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
tree=$folder/tree
stage=$tree/build/play
mkdir -p "$tree/tools" "$tree/build/mingw64/core/app" "$folder/bin"
cp "$tools/play.sh" "$tree/tools/"
echo engine >"$tree/build/mingw64/core/app/runtime.exe"
printf '#!/bin/sh\nexit 0\n' >"$tree/tools/setup.sh"
printf '#!/bin/sh\nexit 0\n' >"$folder/bin/cmake"
printf 'qz_configure() { :; }\nqz_cache_share() { echo none; }\n' >"$tree/tools/compiler-cache.sh"
cat >"$tree/tools/wine-harness.sh" <<'SH'
#!/usr/bin/env bash
# The maker's part, from $QZ_TEST_WRITER or $QZ_TEST_BUTTONMAKER: "ok" writes
# the last argument's file, "silent CODE" ends with CODE, "finding CODE"
# prints a finding first. The writer's arguments go to $QZ_TEST_WRITER_ARGS.
case $1 in
  *projwriter.exe)
    read -r how code <<<"${QZ_TEST_WRITER:-ok}"
    echo "${*:2}" >"$QZ_TEST_WRITER_ARGS"
    ;;
  *buttonmaker.exe) read -r how code <<<"${QZ_TEST_BUTTONMAKER:-ok}" ;;
  *) exit 99 ;;
esac
made=${!#}
# The harness's own words, as when it makes a prefix, are no finding.
echo "wine-harness: creating Wine prefix" >&2
case $how in
  ok) echo made >"${made#Z:}" ;;
  finding) echo "Quiz.lua:3: Pages: a finding"; exit "$code" ;;
  silent) exit "$code" ;;
esac
SH
printf '#!/bin/sh\necho saved >>"$(dirname "$1")/Saved.ini"\n' >"$tree/tools/play-offscreen.sh"
chmod +x "$tree"/tools/*.sh "$folder/bin/cmake"

project=$folder/Quiz
mkdir -p "$project/Images" "$project/Buttons"
echo 'return {}' >"$project/Quiz.lua"
echo png >"$project/Images/Logo.png"
echo 'return {}' >"$project/Buttons/Next.lua"

failures=0 count=0
fail() {
  echo "play_stage_test: $*" >&2
  failures=$((failures + 1))
}

# play WRITER BUTTONMAKER [OPTION...]: plays Quiz.lua with the makers told
# so and play's options; its output in $folder/out, the writer's arguments
# in $folder/writer-args, its exit status in $status.
play() {
  count=$((count + 1))
  status=0
  (cd "$tree" && unset DISPLAY && PATH=$folder/bin:$PATH QZ_TEST_WRITER=$1 QZ_TEST_BUTTONMAKER=$2 \
    QZ_TEST_WRITER_ARGS=$folder/writer-args bash tools/play.sh "${@:3}" "$project/Quiz.lua") >"$folder/out" 2>&1 ||
    status=$?
}
saved_lines() { [ -f "$stage/Saved.ini" ] && wc -l <"$stage/Saved.ini" || echo 0; }

play ok ok
[ "$status" = 0 ] || fail "the first play ended with $status: $(cat "$folder/out")"
for file in Quiz.exe Quorvela/Quiz.cdd Buttons/Next.btn Images/Logo.png Saved.ini; do
  [ -f "$stage/$file" ] || fail "the first play left no $file"
done
! grep -q -- --code-page "$folder/writer-args" || fail "the writer was named a code page: $(cat "$folder/writer-args")"

rm "$project/Images/Logo.png"
play ok ok
[ "$status" = 0 ] || fail "the second play ended with $status: $(cat "$folder/out")"
[ "$(saved_lines)" = 2 ] || fail "the project's Saved.ini holds $(saved_lines) lines after two plays, not 2"
[ ! -e "$stage/Images/Logo.png" ] || fail "Images/Logo.png, gone from the project, is still on the stage"

# The list of what play laid out is a file anyone may edit: its lines that
# lead off the stage name files play never laid out, which stay, and so does
# a folder it names.
mkdir -p "$folder/elsewhere"
ln -s "$folder/elsewhere" "$stage/Elsewhere"
outside=("$tree/build/kept.txt" "$folder/absolute.txt" "$folder/elsewhere/linked.txt" "$tree/build/Quiz.exe")
for file in "${outside[@]}"; do echo keep >"$file"; done
printf '%s\n' ../kept.txt "$folder/absolute.txt" ./Elsewhere/linked.txt ./Images/../../Quiz.exe .. . ./Images \
  >>"$stage/.laid-out-by-play"
play ok ok
[ "$status" = 0 ] || fail "the play after the list was edited ended with $status: $(cat "$folder/out")"
for file in "${outside[@]}"; do
  [ -f "$file" ] || fail "$file, off the stage, was removed as listed"
done
for line in ../kept.txt "$folder/absolute.txt" ./Elsewhere/linked.txt; do
  grep -qF -- "play.sh: $line, listed in $stage/.laid-out-by-play, is not on the stage: left alone" "$folder/out" ||
    fail "no line says $line was left alone: $(cat "$folder/out")"
done
grep -qF -- "play.sh: ./Images, listed in $stage/.laid-out-by-play, is a folder: left alone" "$folder/out" ||
  fail "no line says the folder ./Images was left alone: $(cat "$folder/out")"
[ "$(saved_lines)" = 3 ] || fail "the project's Saved.ini holds $(saved_lines) lines after three plays, not 3"

play ok ok --code-page 1251
[ "$status" = 0 ] || fail "the play with --code-page ended with $status: $(cat "$folder/out")"
grep -qF -- "--code-page 1251 Z:$stage/Quiz.lua " "$folder/writer-args" ||
  fail "the writer was not named the code page: $(cat "$folder/writer-args")"
play ok ok --code-page
[ "$status" = 2 ] || fail "--code-page without a project ended with $status: $(cat "$folder/out")"

# writer | button maker | what the play prints, ";" between them
cases=(
  'silent 1|ok|play.sh: the project writer ended with exit code 1 and no finding;'
  'finding 1|ok|Quiz.lua:3: Pages: a finding;play.sh: the project writer ended with exit code 1;'
  'ok|silent 5|play.sh: the button maker ended with exit code 5 and no finding;'
)
for case in "${cases[@]}"; do
  IFS='|' read -r writer buttonmaker lines <<<"$case"
  before=$(saved_lines)
  play "$writer" "$buttonmaker"
  [ "$status" != 0 ] || fail "a play whose makers were \"$writer\" and \"$buttonmaker\" ended with 0"
  [ "$(saved_lines)" = "$before" ] || fail "a play whose makers were \"$writer\" and \"$buttonmaker\" was played"
  [ ! -e "$stage/Quorvela/Quiz.cdd" ] || fail "the last play's data file is left on the stage"
  IFS=';' read -r -a wanted <<<"$lines"
  for line in "${wanted[@]}"; do
    grep -qF -- "$line" "$folder/out" || fail "\"$writer\" and \"$buttonmaker\": no line \"$line\" in: $(cat "$folder/out")"
  done
done

[ $failures -eq 0 ] && echo "$count passed" || exit 1
