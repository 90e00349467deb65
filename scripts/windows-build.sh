#!/usr/bin/env bash
# The Windows edition, cross-built with MinGW-w64 into build-win/:
#   build-win/bin/voltessa-calc.exe   the command-line tool (no DLL needed)
#   build-win/bin/*_tests.exe         the core's and the tool's tests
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
  libgtest-dev wine64 wine
)
voltessa_install_missing "${VOLTESSA_WIN_PACKAGES[@]}"
VOLTESSA_WIN_JOBS=${VOLTESSA_WIN_JOBS:-$(nproc)}

libs=$(voltessa_win_libs)
cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw64.cmake -DVOLTESSA_WIN_DEPS="$libs" \
  -DVOLTESSA_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-win -j "$VOLTESSA_WIN_JOBS"
echo "windows-build: build-win/bin/voltessa-calc.exe is ready"
