#!/usr/bin/env bash
# The web edition's tests (web/tests), after scripts/web-build.sh: the node
# voltessa-calc against the reference cases and, byte for byte, against
# the native one in build/; the page's module under node; the page in
# headless Chromium with axe-core. Screenshots go to build-web/screenshots/.
set -euo pipefail
VOLTESSA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$VOLTESSA_ROOT"
# shellcheck source=setup.sh
source scripts/setup.sh
voltessa_install_missing "${VOLTESSA_PACKAGES[@]}" "${VOLTESSA_TEST_PACKAGES[@]}" \
  chromium python3 fonts-noto-cjk
command -v npm >/dev/null || voltessa_install_missing npm
if [ ! -x build-web/voltessa-calc.js ]; then
  echo "web-test: no build-web/voltessa-calc.js; run scripts/web-build.sh first" >&2
  exit 1
fi
# The native side, from the test build (./test.sh's): voltessa-calc, its
# tests (run again against the node tool), and voltessa-batch-bench for
# the bench's realistic lines (--lines), which needs the benchmarks on
# whatever the preset says.
cmake --preset default -DVOLTESSA_BUILD_BENCH=ON >/dev/null
cmake --build build -j "${VOLTESSA_WEB_JOBS:-$(nproc)}" \
  --target voltessa-calc voltessa_cli_tests voltessa-batch-bench >/dev/null
(cd web && npm ci --no-audit --no-fund --loglevel=error)
node --test web/tests/
