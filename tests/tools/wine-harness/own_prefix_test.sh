#!/usr/bin/env bash
# tools/wine-harness.sh's prefixes, with stand-ins for Wine and Xvfb: a copy
# of the harness whose wine and wineserver are scripts, in a Wine root and a
# home folder of its own. The stand-in's wineboot makes the user folders
# links into the home folder, as Wine does.
#  - A new prefix, and one made with the settings before (its user folders
#    links), get folders of their own; what the home folder holds stays.
#  - A session with a prefix of its own (--prefix play) runs there whatever
#    slot another session holds; a second one waits, says so, and runs once
#    the first ended. A name that is not letters, digits and _ is refused.
#
#   own_prefix_test.sh TOOLS_FOLDER
set -euo pipefail
tools=$(realpath "$1")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/bin" "$folder/home/Desktop"
echo mine >"$folder/home/Desktop/kept.txt"
sed -e "s#^wine=.*#wine=$folder/bin/wine#" -e "s#^wineserver=.*#wineserver=$folder/bin/wineserver#" \
  "$tools/wine-harness.sh" >"$folder/wine-harness.sh"
grep -q "^wine=$folder/bin/wine\$" "$folder/wine-harness.sh" || { echo "own_prefix_test: no wine= line" >&2; exit 1; }
cat >"$folder/bin/wine" <<'SH'
#!/usr/bin/env bash
[ "$1 ${2:-}" = "wineboot -i" ] || exit 0
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts" "$WINEPREFIX/drive_c/users/player"
ln -s "$HOME/Desktop" "$WINEPREFIX/drive_c/users/player/Desktop"
for name in Documents Pictures Music Videos Downloads; do ln -s "$HOME" "$WINEPREFIX/drive_c/users/player/$name"; done
SH
printf '#!/bin/sh\nexit 0\n' >"$folder/bin/wineserver"
printf '#!/bin/sh\ntrap '"'"'kill $!; exit 0'"'"' TERM\necho 99 >&9\nsleep 60 &\nwait\n' >"$folder/bin/Xvfb"
chmod +x "$folder/bin"/* "$folder/wine-harness.sh"
export PATH=$folder/bin:$PATH QZ_WINE_ROOT=$folder/wine HOME=$folder/home
unset QZ_WINE_SESSION DISPLAY

failures=0 count=0
fail() {
  echo "own_prefix_test: $*" >&2
  failures=$((failures + 1))
}

# user_folders PREFIX: says how each user folder of the prefix stands.
user_folders() {
  local name path
  for name in Desktop Documents Pictures Music Videos Downloads; do
    path=$1/drive_c/users/player/$name
    if [ -L "$path" ]; then echo "$name link"; elif [ -d "$path" ]; then echo "$name folder"; else echo "$name none"; fi
  done | tr '\n' ' '
}
folders="Desktop folder Documents folder Pictures folder Music folder Videos folder Downloads folder "

# A new prefix.
count=$((count + 1))
"$folder/wine-harness.sh" --host true 2>/dev/null
[ "$(user_folders "$QZ_WINE_ROOT/prefix0")" = "$folders" ] ||
  fail "a new prefix's user folders: $(user_folders "$QZ_WINE_ROOT/prefix0")"

# A prefix made with the settings before, its user folders links.
count=$((count + 1))
for name in Desktop Documents; do
  rm -r "$QZ_WINE_ROOT/prefix0/drive_c/users/player/$name"
  ln -s "$HOME" "$QZ_WINE_ROOT/prefix0/drive_c/users/player/$name"
done
echo 2 >"$QZ_WINE_ROOT/prefix0/.qz-ready"
echo saved >"$QZ_WINE_ROOT/prefix0/drive_c/saved.txt"
"$folder/wine-harness.sh" --host true 2>/dev/null
[ "$(user_folders "$QZ_WINE_ROOT/prefix0")" = "$folders" ] ||
  fail "an older prefix's user folders: $(user_folders "$QZ_WINE_ROOT/prefix0")"
[ -f "$QZ_WINE_ROOT/prefix0/drive_c/saved.txt" ] || fail "an older prefix was made anew"
[ "$(cat "$HOME/Desktop/kept.txt" 2>/dev/null)" = mine ] || fail "the home folder's desktop lost its file"

# Play's prefix while a session holds the first slot, and a second play.
count=$((count + 1))
hold='touch "$1.holds"; while [ ! -e "$1.ends" ]; do sleep 0.1; done; echo "$WINEPREFIX" >"$1.ran"'
"$folder/wine-harness.sh" --host bash -c "$hold" session "$folder/session" 2>/dev/null &
session=$!
"$folder/wine-harness.sh" --prefix play --host bash -c "$hold" play "$folder/first" 2>/dev/null &
first=$!
# holding NAME...: waits, a minute at most, until each session NAME holds its prefix.
holding() {
  local name missing
  for _ in $(seq 600); do
    missing=
    for name in "$@"; do [ -e "$folder/$name.holds" ] || missing=1; done
    [ -n "$missing" ] || return 0
    sleep 0.1
  done
  echo "own_prefix_test: the sessions $* did not all hold their prefixes within a minute" >&2
  kill "$session" "$first" 2>/dev/null
  exit 1
}
holding session first
"$folder/wine-harness.sh" --prefix play --host bash -c "$hold" play "$folder/second" 2>"$folder/second.err" &
second=$!
until grep -q "waiting for the session that runs in $QZ_WINE_ROOT/prefix-play to end" "$folder/second.err"; do
  kill -0 "$second" 2>/dev/null || break
  sleep 0.1
done
[ ! -e "$folder/second.holds" ] || fail "a second play ran beside the first"
grep -q "waiting for" "$folder/second.err" || fail "a second play did not say it waits: $(cat "$folder/second.err")"
touch "$folder/first.ends" "$folder/second.ends" "$folder/session.ends"
wait "$session" "$first" "$second"
[ "$(cat "$folder/session.ran")" = "$QZ_WINE_ROOT/prefix0" ] || fail "the session ran in $(cat "$folder/session.ran")"
for play in first second; do
  [ "$(cat "$folder/$play.ran")" = "$QZ_WINE_ROOT/prefix-play" ] || fail "the $play play ran in $(cat "$folder/$play.ran")"
done
[ "$(user_folders "$QZ_WINE_ROOT/prefix-play")" = "$folders" ] ||
  fail "play's user folders: $(user_folders "$QZ_WINE_ROOT/prefix-play")"

# A name that would lead out of the root.
count=$((count + 1))
status=0
"$folder/wine-harness.sh" --prefix ../elsewhere --host true 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "a prefix named ../elsewhere ended with $status, not 2"
[ ! -e "$folder/elsewhere" ] && [ ! -e "$QZ_WINE_ROOT/prefix-../elsewhere" ] || fail "a prefix named ../elsewhere was made"

[ $failures -eq 0 ] || { echo "own_prefix_test: $failures of the checks failed"; exit 1; }
echo "own_prefix_test: $count passed"
