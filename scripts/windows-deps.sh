# The Windows edition's libraries, built with the MinGW-w64 cross compiler
# into a cache outside the source tree, once per source version:
#   libs-<versions>/  GMP (with gmpxx, for the tests), MPFR and libpng (static)
#                     from Debian's source
#                     packages, GoogleTest from libgtest-dev's sources
#   qt-<version>/     Qt's Core, Gui and Widgets (DLLs) and the windows
#                     platform plugin, from Debian's qt6-base source package
# Sourced by scripts/windows-build.sh; defines voltessa_win_libs and
# voltessa_win_qt, each printing its prefix.
# shellcheck source=web-deps.sh
source "$VOLTESSA_ROOT/scripts/web-deps.sh"

VOLTESSA_WIN_CACHE=${VOLTESSA_WIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/voltessa-win}
VOLTESSA_WIN_TRIPLET=x86_64-w64-mingw32
VOLTESSA_WIN_TOOLCHAIN=$VOLTESSA_ROOT/cmake/toolchains/mingw64.cmake

# The cache key: the source packages' versions and the compiler's.
voltessa_win_key() {
  local gcc
  gcc=$("$VOLTESSA_WIN_TRIPLET-gcc-posix" -dumpfullversion)
  { apt-cache showsrc "$@" 2>/dev/null | sed -n 's/^Version: //p' | sort -u; echo "gcc$gcc"; } |
    tr ':\n' '-_' | sed 's/_$//'
}

# Runs "$@" with its output into log $1, naming the log when it fails.
voltessa_win_logged() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || { echo "windows-build: $* failed, see $log" >&2; return 1; }
}

voltessa_win_autotools() {
  local src=$1 prefix=$2
  shift 2
  (cd "$src" && ./configure --host="$VOLTESSA_WIN_TRIPLET" --build="$(gcc -dumpmachine)" \
    CC="$VOLTESSA_WIN_TRIPLET-gcc-posix" --disable-shared --enable-static \
    --prefix="$prefix" "$@" && make -j "$VOLTESSA_WIN_JOBS" && make install)
}

voltessa_win_build_libs() {
  local prefix=$1 work=$2 src
  voltessa_web_source gmp "$work/gmp"
  src=$(find "$work/gmp" -mindepth 1 -maxdepth 1 -type d -name 'gmp-*')
  # Debian strips the manual, and its Makefile.in with it; configure wants one.
  [ -e "$src/doc/Makefile.in" ] ||
    { mkdir -p "$src/doc" && printf 'all:\n\t@:\n.DEFAULT:\n\t@:\n' >"$src/doc/Makefile.in"; }
  voltessa_win_logged "$work/gmp.log" voltessa_win_autotools "$src" "$prefix" \
    --enable-cxx CXX="$VOLTESSA_WIN_TRIPLET-g++-posix" CC_FOR_BUILD=gcc || return 1
  voltessa_web_source mpfr4 "$work/mpfr"
  src=$(find "$work/mpfr" -mindepth 1 -maxdepth 1 -type d -name 'mpfr*')
  voltessa_win_logged "$work/mpfr.log" voltessa_win_autotools "$src" "$prefix" \
    --with-gmp="$prefix" || return 1
  voltessa_web_source libpng1.6 "$work/png"
  src=$(find "$work/png" -mindepth 1 -maxdepth 1 -type d -name 'libpng*')
  voltessa_win_logged "$work/png.log" voltessa_win_autotools "$src" "$prefix" \
    || return 1
  voltessa_win_logged "$work/gtest.log" cmake -S /usr/src/googletest -B "$work/gtest" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$VOLTESSA_WIN_TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -Dgtest_disable_pthreads=OFF || return 1
  voltessa_win_logged "$work/gtest-build.log" cmake --build "$work/gtest" --target install \
    -j "$VOLTESSA_WIN_JOBS"
}

# Qt's modules and features the program does not use are off; so is what
# Debian's repacked source lacks (wintab.h, for tablet events). OpenGL stays
# on: Qt 6.4's windows plugin does not build without it, and it loads
# opengl32.dll only for a window that asks for it. The host's
# moc, rcc and uic (qt6-base-dev-tools, the same version) serve the build.
voltessa_win_build_qt() {
  local prefix=$1 work=$2 src feature
  voltessa_web_source qt6-base "$work/qt"
  src=$(find "$work/qt" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
  local off=()
  for feature in network sql dbus printsupport xml concurrent vulkan icu \
    tabletevent; do
    off+=("-DFEATURE_$feature=OFF")
  done
  voltessa_win_logged "$work/qt-configure.log" cmake -S "$src" -B "$work/qt-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$VOLTESSA_WIN_TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_SHARED_LIBS=ON "${off[@]}" || return 1
  voltessa_win_logged "$work/qt-build.log" cmake --build "$work/qt-build" -j "$VOLTESSA_WIN_JOBS" ||
    return 1
  voltessa_win_logged "$work/qt-install.log" cmake --install "$work/qt-build"
}

# Prints the prefix for key $1 made by builder $2, building it when the
# cache lacks it (marked complete by a file of its own, written last).
voltessa_win_cached() {
  local name=$1 builder=$2 prefix work
  prefix=$VOLTESSA_WIN_CACHE/$name
  if [ -e "$prefix/.complete" ]; then
    echo "$prefix"
    return 0
  fi
  work=$VOLTESSA_WIN_CACHE/work-$name
  rm -rf "$prefix" "$work" && mkdir -p "$work"
  echo "Building $name for Windows into $prefix" >&2
  "$builder" "$prefix" "$work" >&2 || { rm -rf "$prefix"; return 1; }
  rm -rf "$work"
  touch "$prefix/.complete"
  echo "$prefix"
}

voltessa_win_libs() {
  voltessa_web_enable_sources >&2 || return 1
  local gtest
  gtest=$(dpkg-query -W -f='${Version}' googletest 2>/dev/null || echo none)
  voltessa_win_cached "libs-$(voltessa_win_key gmp mpfr4 libpng1.6)_gtest$gtest" \
    voltessa_win_build_libs
}

voltessa_win_qt() {
  voltessa_web_enable_sources >&2 || return 1
  voltessa_win_cached "qt-$(voltessa_win_key qt6-base)" voltessa_win_build_qt
}
