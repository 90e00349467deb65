#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
VOLTESSA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$VOLTESSA_ROOT"
source scripts/setup.sh
voltessa_install_missing "${VOLTESSA_PACKAGES[@]}" "${VOLTESSA_TEST_PACKAGES[@]}"
voltessa_build
# Tests that need a real display get one from Xvfb; the rest run on
# Qt's offscreen platform.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset default -j "$(nproc)"
