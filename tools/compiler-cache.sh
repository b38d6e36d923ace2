# Sourced (not run) by tools/test-all.sh and tools/play.sh from the root of
# the clone. Every compile goes through one cache outside the clone, so that
# a clean clone on a machine that built before compiles little, and both
# commands configure a preset alike (qz_configure), so that each finds the
# other's objects there. Paths below the clone are hashed relative to it, so
# clones in other folders share entries.
export CCACHE_DIR=${QZ_CCACHE_DIR:-/var/cache/qz-ccache}
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}
# A compile the cache cannot answer is not preprocessed a second time for a
# lookup by its preprocessed text: the headers the compiler lists (every
# compile writes a dependency file for Ninja) key the result instead. That
# pass cost a fifth of a cold build, and clones find each other's results by
# those headers all the same.
export CCACHE_DEPEND=1
# Each kind of target compiles its common headers once (precompiled headers,
# cmake/QZ.cmake). The cache can serve those compiles only when told that
# no source reads the time of its compile and that a definition made in a
# source cannot change the precompiled header's meaning; both hold here. A
# header compiled just before the sources that take it is as good as an old
# one. Every compile hashes the precompiled header, some 100 MB: the inode
# cache keeps that hash from one compile to the next.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_INODECACHE=1
mkdir -p "$CCACHE_DIR" build
# This command's own counters: the cache's are shared by every build on the
# machine, which zeroing them would spoil for the others.
export CCACHE_STATSLOG=$PWD/build/compiler-cache.log
: >"$CCACHE_STATSLOG"

# qz_configure PRESET: warnings are errors in every preset.
qz_configure() {
  cmake --preset "$1" -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
}

# qz_cache_share: how many of this command's compiles the cache answered; a
# build that was up to date compiled nothing, which "0 of 0" made look like a
# cache that failed.
qz_cache_share() {
  awk '$1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" {hits++}
    $1 == "cache_miss" {misses++}
    END {total = hits + misses
      if (total == 0) print "nothing to compile, the build was up to date"
      else printf "%d of %d compiles from the cache (%.0f%%)\n", hits, total, 100 * hits / total}' "$CCACHE_STATSLOG"
}
