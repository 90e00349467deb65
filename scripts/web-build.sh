#!/usr/bin/env bash
# The web edition: the core built with emscripten into build-web/.
#   build-web/site/            the static page (serve it with any static host:
#                              python3 -m http.server -d build-web/site)
#   build-web/voltessa-calc.js voltessa-calc for node, on the same core
# GMP and MPFR are built once from Debian's source packages into
# ~/.cache/voltessa-web (VOLTESSA_WEB_CACHE moves it). The About picture
# and the web host come from the native build in build-run/ (the run
# preset), which is made when missing.
set -euo pipefail
VOLTESSA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$VOLTESSA_ROOT"
# shellcheck source=setup.sh
source scripts/setup.sh
# shellcheck source=web-deps.sh
source scripts/web-deps.sh

VOLTESSA_WEB_PACKAGES=(emscripten dpkg-dev m4 gzip)
voltessa_install_missing "${VOLTESSA_PACKAGES[@]}" "${VOLTESSA_WEB_PACKAGES[@]}"
VOLTESSA_WEB_JOBS=${VOLTESSA_WEB_JOBS:-$(nproc)}
# Debian's emscripten finds its acorn among node's system modules.
export NODE_PATH=/usr/share/nodejs

[ -f build-run/CMakeCache.txt ] || cmake --preset run >/dev/null
cmake --build build-run -j "$VOLTESSA_WEB_JOBS" --target voltessa_about_png voltessa-calc
host=$(sed -n 's/^VOLTESSA_WEB_HOST:STRING=//p' build-run/CMakeCache.txt)

deps=$(voltessa_web_deps)
cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/emscripten.cmake \
  -DVOLTESSA_WEB_DEPS="$deps" -DVOLTESSA_WEB_HOST="${host:-voltessa.example}" \
  -DVOLTESSA_ABOUT_PNG="$VOLTESSA_ROOT/build-run/app/aboutpic/about.png" \
  -DVOLTESSA_BUILD_TESTS=OFF -DVOLTESSA_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-web -j "$VOLTESSA_WEB_JOBS"
echo "web-build: build-web/site/ and build-web/voltessa-calc.js are ready"
