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
# The dependencies' builds and their cache key.
. "$here/deps/recipe.sh"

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
