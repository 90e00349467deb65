#!/usr/bin/env bash
# Builds voltessa, the bare Qt window and the start-up benchmark, then runs
# the benchmark on its own Xvfb display. Arguments go to the benchmark
# (--runs N, --warmup N, --voltessa PATH, --bare PATH).
# VOLTESSA_BUILD_DIR picks another configured build directory than build/.
set -euo pipefail
VOLTESSA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$VOLTESSA_ROOT"
source scripts/setup.sh
voltessa_install_missing "${VOLTESSA_PACKAGES[@]}" xvfb xauth
build="${VOLTESSA_BUILD_DIR:-build}"
if [ "$build" = build ]; then
  cmake --preset default >/dev/null
fi
cmake --build "$build" --target voltessa-startup-bench -j "$(nproc)"
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/voltessa-startup-bench" "$@"
