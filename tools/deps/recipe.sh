# shellcheck shell=bash
# The recipe of the third-party libraries' cross builds, sourced by
# tools/setup.sh. Every function written here is part of the cache key
# (cache_key, at the end), so one added here is keyed with no list to keep;
# a function the recipe calls from setup.sh (its messages) builds nothing.

srcdir() { # the unpacked folder of a source package, whatever its version
  local d; d=$(ls -d "$cache/src/$1"-[0-9]* 2>/dev/null | grep -v '\.tar' | sort -V | tail -n 1)
  [ -n "$d" ] || die "source of $1 is missing in $cache/src"
  echo "$d"
}

cmake_dep() { # name source-dir [cmake options...]
  local name=$1 dir=$2; shift 2
  local build=$work/$name
  cmake -S "$dir" -B "$build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$build.log" 2>&1 &&
  cmake --build "$build" >>"$build.log" 2>&1 &&
  cmake --install "$build" >>"$build.log" 2>&1 ||
    { tail -n 30 "$build.log" >&2; die "building $name for $triple failed (log: $build.log)"; }
}

build_zlib() { # only the static target builds from Debian's tarball
  local dir build=$work/zlib; dir=$(srcdir zlib)
  cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release >"$build.log" 2>&1 &&
  cmake --build "$build" --target zlibstatic >>"$build.log" 2>&1 ||
    { tail -n 30 "$build.log" >&2; die "building zlib for $triple failed"; }
  install -D -m 644 "$build/libzlibstatic.a" "$prefix/lib/libz.a"
  install -m 644 "$dir/zlib.h" "$build/zconf.h" "$prefix/include/"
}

build_triple() {
  triple=$1
  local key; key=$(cache_key "$triple")
  prefix=$cache/$triple-$key
  # Another clone's setup may be building the same recipe into the same
  # folders: wait for it and take its build rather than remove it under it.
  exec {lock}>"$prefix.lock"
  flock "$lock"
  if [ -f "$prefix/.complete" ]; then
    say "$triple: dependencies cached ($prefix)"
  else
    say "$triple: building dependencies into $prefix"
    case $triple in x86_64*) toolchain=$here/../cmake/mingw64.cmake ;; *) toolchain=$here/../cmake/mingw32.cmake ;; esac
    work=$cache/build-$triple-$key
    rm -rf "$prefix" "$work"; mkdir -p "$prefix/include" "$prefix/lib" "$work"
    export QZ_DEPS_PREFIX=$prefix
    # Most of a library's time is its configure checks, one compiler at a
    # time: the libraries are built side by side, those that find another
    # (zlib, libjpeg, libogg) once it is installed.
    build_zlib &
    cmake_dep lua "$here/deps/lua" -DLUA_SOURCE_DIR="$(srcdir lua5.1)" &
    cmake_dep giflib "$here/deps/giflib" -DGIFLIB_SOURCE_DIR="$(srcdir giflib)" &
    cmake_dep libjpeg "$(srcdir libjpeg-turbo)" -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF &
    cmake_dep libogg "$(srcdir libogg)" -DINSTALL_DOCS=OFF &
    cmake_dep mpg123 "$(srcdir mpg123)/ports/cmake" -DBUILD_PROGRAMS=OFF -DBUILD_LIBOUT123=OFF &
    wait_jobs "a dependency of $triple failed"
    cmake_dep libpng "$(srcdir libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF &
    cmake_dep tiff "$(srcdir tiff)" -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF \
      -Dtiff-docs=OFF -Dcxx=OFF -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF -Djbig=OFF -Dlerc=OFF \
      -Dlibdeflate=OFF -Djpeg12=OFF &
    cmake_dep libvorbis "$(srcdir libvorbis)" &
    cmake_dep libzip "$(srcdir libzip)" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
      -DENABLE_OPENSSL=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF \
      -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF \
      -DBUILD_DOC=OFF &
    wait_jobs "a dependency of $triple failed"
    unset QZ_DEPS_PREFIX
    rm -rf "$work"
    touch "$prefix/.complete"
  fi
  # The clone links the build its own recipe asks for (the toolchain files
  # look there), so clones at different recipes share the cache without
  # switching each other's dependencies.
  mkdir -p "$root/build/deps"
  ln -sfn "$prefix" "$root/build/deps/$triple"
}

# Waits for every job this shell started; dies with the message if one failed.
wait_jobs() {
  local job failed=
  for job in $(jobs -p); do wait "$job" || failed=1; done
  [ -z "$failed" ] || die "$1"
}

# The cache key: the source versions, the compiler and the recipe: this file's
# functions but the key's own two, hashed as their text in the order they are
# written (so a comment changes nothing), the folders beside this file and the
# toolchain's shared settings. The rest of setup.sh is not in it: a package
# added to its list builds nothing anew.
cache_key() {
  { (cd "$cache/src" && ls -- *.dsc *.orig.tar.*)
    "/usr/bin/$1-gcc-posix" --version | head -n 1
    # shellcheck disable=SC2046 # one name a word
    declare -f $(recipe_functions)
    cat "$here"/deps/*/* "$here/../cmake/mingw-common.cmake"
  } | md5sum | cut -c1-16
}

recipe_functions() (
  shopt -s extdebug # declare -F then tells where each function was defined
  local name
  for name in $(declare -F | cut -d' ' -f3); do declare -F "$name"; done |
    awk -v file="${BASH_SOURCE[0]}" '$3 == file && $1 != "cache_key" && $1 != "recipe_functions" { print $2, $1 }' |
    sort -n | cut -d' ' -f2
)
