#!/usr/bin/env bash
# The dependency cache's key on a copy of the recipe (tools/deps): it follows
# every function of the recipe, one added after the key was written too, and
# the files that build, and not a comment.
set -euo pipefail

tools=$(cd "$(dirname "$0")/../../../tools" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fresh_copy() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/tools" "$work/tree/cmake" "$work/tree/cache/src"
  cp -r "$tools/deps" "$work/tree/tools/"
  cp "$tools/../cmake/mingw-common.cmake" "$work/tree/cmake/"
  touch "$work/tree/cache/src/zlib_1.2.13.dfsg-1.dsc" "$work/tree/cache/src/zlib_1.2.13.dfsg.orig.tar.gz"
}

key() (
  here=$work/tree/tools
  cache=$work/tree/cache
  die() { echo "$*" >&2; exit 1; }
  . "$here/deps/recipe.sh"
  cache_key x86_64-w64-mingw32
)

failed=0
# check what changes|stays change [before]: runs `before` and then `change`
# in a fresh copy, and tells whether the key changed between them.
check() {
  fresh_copy
  local before after outcome=stays
  (cd "$work/tree" && eval "${4:-:}")
  before=$(key)
  (cd "$work/tree" && eval "$3")
  after=$(key)
  [ "$before" = "$after" ] || outcome=changes
  if [ "$outcome" = "$2" ]; then
    echo "ok: $1: the key $2"
  else
    echo "FAIL: $1: the key $outcome ($before, $after), expected it $2"
    failed=1
  fi
}

recipe=tools/deps/recipe.sh
check "a comment in the recipe" stays "echo '# a note' >>$recipe"
helper="echo 'patch_lua() { sed -i s/a/b/ x; }' >>$recipe"
check "a function added to the recipe" changes "$helper"
check "the body of a function added to the recipe" changes "sed -i 's|s/a/b/|s/a/c/|' $recipe" "$helper"
check "an option of a library's build" changes "sed -i 's/-DPNG_TESTS=OFF/-DPNG_TESTS=ON/' $recipe"
check "a build file beside the recipe" changes "echo '# x' >>tools/deps/lua/CMakeLists.txt"
check "the toolchain's shared settings" changes "echo '# x' >>cmake/mingw-common.cmake"
check "a source package's version" changes "mv cache/src/zlib_1.2.13.dfsg-1.dsc cache/src/zlib_1.3.dfsg-1.dsc"
exit $failed
