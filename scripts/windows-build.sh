#!/usr/bin/env bash
# The Windows edition, cross-built with MinGW-w64 into build-win/:
#   build-win/bin/voltessa.exe        the desktop program (Qt's DLLs beside it
#                                     once installed, see packaging/windows)
#   build-win/bin/voltessa-calc.exe   the command-line tool (no DLL needed)
#   build-win/bin/*_tests.exe         the core's and the tool's tests
#   build-win/bin/voltessa-bare-window.exe  the start-up benchmark's yardstick
#                                     (bench/startup/wine.sh)
# GMP, MPFR, libpng, GoogleTest and Qt for Windows are built once from
# Debian's source packages into ~/.cache/voltessa-win (VOLTESSA_WIN_CACHE
# moves it), keyed by their versions. The tests run under wine:
# ctest --test-dir build-win, or scripts/windows-test.sh for all of them.
set -euo pipefail
VOLTESSA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$VOLTESSA_ROOT"
# shellcheck source=setup.sh
source scripts/setup.sh
# shellcheck source=windows-deps.sh
source scripts/windows-deps.sh

VOLTESSA_WIN_PACKAGES=(
  cmake ninja-build pkg-config dpkg-dev m4 g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
  libgtest-dev wine64 wine qt6-base-dev qt6-base-dev-tools qt6-translations-l10n librsvg2-bin
  icoutils nsis
)
voltessa_install_missing "${VOLTESSA_WIN_PACKAGES[@]}"
VOLTESSA_WIN_JOBS=${VOLTESSA_WIN_JOBS:-$(nproc)}

# The About picture and the web host come from the native build (a host
# tool draws the picture), made when missing.
[ -f build/CMakeCache.txt ] || cmake --preset default >/dev/null
cmake --build build -j "$VOLTESSA_WIN_JOBS" --target voltessa_about_png
host=$(sed -n 's/^VOLTESSA_WEB_HOST:STRING=//p' build/CMakeCache.txt)

libs=$(voltessa_win_libs)
qt=$(voltessa_win_qt)
cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw64.cmake -DVOLTESSA_WIN_DEPS="$libs;$qt" \
  -DVOLTESSA_BUILD_APP=ON -DVOLTESSA_BUILD_BENCH=ON -DVOLTESSA_WEB_HOST="${host:-voltessa.example}" \
  -DVOLTESSA_ABOUT_PNG="$VOLTESSA_ROOT/build/app/aboutpic/about.png" \
  -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a -DVOLTESSA_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-win -j "$VOLTESSA_WIN_JOBS"
cmake --build build-win --target voltessa_setup
echo "windows-build: build-win/bin/voltessa.exe and voltessa-calc.exe are ready"
