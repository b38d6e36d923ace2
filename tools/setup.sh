#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian 12 machine, as
# root, and cross-builds the third-party libraries for both Windows triples
# into a cache outside the clone. Safe to run again: installed packages and
# cached builds are reused.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
cache=${QZ_DEPS_CACHE:-/var/cache/qz-deps}
triples=(x86_64-w64-mingw32 i686-w64-mingw32)

packages=(
  mingw-w64 cmake ninja-build wine wine64 fonts-wine xvfb x11-apps imagemagick
  # Liberation Sans has Arial's metrics: Wine takes it for the missing Arial,
  # so text takes the lines it takes on Windows
  fonts-liberation
  zip unzip dpkg-dev nasm googletest clang libclang-rt-14-dev clang-format
  # the native builds' linker: three times faster than ld on the sanitized
  # test programs
  lld
  # compiler cache of tools/test-all.sh, kept outside the clone
  ccache
  # native builds of the portable core link Debian's own libraries
  zlib1g-dev libzip-dev libpng-dev libjpeg-dev libtiff-dev libgif-dev
  libogg-dev libvorbis-dev libmpg123-dev
  # the print tests turn the file printer's PostScript jobs into pictures
  ghostscript
  # test data and peers: real XML documents, media playback, FTP
  fontconfig-config gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  python3 python3-pyftpdlib
  # installer packages of the MSI tests
  msitools wixl
  # sound fixtures made at build time: WAV tones, Ogg Vorbis with comments, MP3
  sox vorbis-tools lame
)
sources=(lua5.1 zlib libpng1.6 libjpeg-turbo tiff libogg libvorbis libzip giflib)

die() { echo "setup: $*" >&2; exit 1; }
say() { echo "setup: $*"; }
# Waits for every job this shell started; dies with the message if one failed.
wait_jobs() {
  local job failed=
  for job in $(jobs -p); do wait "$job" || failed=1; done
  [ -z "$failed" ] || die "$1"
}

check_machine() {
  [ "$(id -u)" = 0 ] || die "must run as root (it installs packages)"
  [ -r /etc/os-release ] || die "cannot tell the system: /etc/os-release is missing"
  . /etc/os-release
  [ "${ID:-}" = debian ] && [ "${VERSION_ID:-}" = 12 ] ||
    die "needs Debian 12, found ${PRETTY_NAME:-unknown}"
}

# One query of the package database for all of them: one a package took
# five seconds on a loaded machine, ten on a busier one, at every play.
install_packages() {
  local missing
  mapfile -t missing < <(comm -23 <(printf '%s\n' "${packages[@]}" | sort -u) \
    <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null | sed -n 's/ .*ok installed$//p' | sort -u))
  [ ${#missing[@]} = 0 ] && { say "packages already installed"; return; }
  say "installing ${missing[*]}"
  apt-get update -q >/dev/null || die "apt-get update failed"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" \
    >/dev/null || die "could not install: ${missing[*]}"
}

# Debian's source packages, through a sources file of our own (main suites
# only: the security suite serves no source files).
enable_sources() {
  local list=/etc/apt/sources.list.d/qz-src.sources
  [ -f "$list" ] && return
  [ -f /etc/apt/sources.list.d/debian.sources ] || die "no /etc/apt/sources.list.d/debian.sources to derive source lists from"
  awk 'BEGIN{RS="";ORS="\n\n"} !/-security/' /etc/apt/sources.list.d/debian.sources |
    sed 's/^Types: deb$/Types: deb-src/' > "$list"
  apt-get update -q >/dev/null || die "apt-get update failed after enabling source packages"
}

fetch_sources() {
  local src=$cache/src stamp
  stamp=$src/.fetched-$(echo "${sources[*]} mpg123" | md5sum | cut -c1-12)
  [ -f "$stamp" ] && return
  enable_sources
  mkdir -p "$src" && cd "$src"
  say "fetching sources of ${sources[*]} mpg123"
  apt-get source -q "${sources[@]}" >/dev/null 2>&1 || die "apt-get source failed for ${sources[*]}"
  # mpg123's Debian diff is not served, but its upstream tarball is.
  apt-get source -q --download-only mpg123 >/dev/null 2>&1 || true
  ls mpg123_*.orig.tar.* >/dev/null 2>&1 || die "could not fetch the mpg123 sources"
  tar xf mpg123_*.orig.tar.*
  touch "$stamp"
}

srcdir() { # the unpacked folder of a source package, whatever its version
  local d; d=$(ls -d "$cache/src/$1"-[0-9]* 2>/dev/null | grep -v '\.tar' | sort -V | tail -n 1)
  [ -n "$d" ] || die "source of $1 is missing in $cache/src"
  echo "$d"
}

# The cache key: the source versions, the compiler and the recipe (the
# functions below that build, not the rest of this script: a package added
# to the list above builds nothing anew).
cache_key() {
  { (cd "$cache/src" && ls -- *.dsc *.orig.tar.*)
    "/usr/bin/$1-gcc-posix" --version | head -n 1
    declare -f srcdir cmake_dep build_zlib build_triple wait_jobs
    cat "$here"/deps/*/* "$here/../cmake/mingw-common.cmake"
  } | md5sum | cut -c1-16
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

check_machine
# Setups of several clones at once (users of one machine) take turns at the
# package manager and the shared source folder.
exec {setup_lock}>/run/lock/qz-setup.lock
flock "$setup_lock"
install_packages
fetch_sources
exec {setup_lock}>&-
for t in "${triples[@]}"; do build_triple "$t" & done
wait_jobs "a dependency build failed"
say "ready (dependencies in $cache)"
