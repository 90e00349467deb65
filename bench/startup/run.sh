#!/usr/bin/env bash
# Builds voltessa, the bare Qt window and the start-up benchmark, then runs
# the benchmark on its own Xvfb display with its own session bus, as a
# desktop session has one (without, each program would start a bus of its
# own). Arguments go to the benchmark (--runs N, --max-runs N, --warmup N,
# --precision X, --voltessa PATH, --bare PATH).
# VOLTESSA_BUILD_DIR picks another configured build directory than build/.
set -euo pipefail
VOLTESSA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$VOLTESSA_ROOT"
source scripts/setup.sh
voltessa_install_missing "${VOLTESSA_PACKAGES[@]}" xvfb xauth dbus libxcb-damage0-dev
build="${VOLTESSA_BUILD_DIR:-build}"
if [ "$build" = build ]; then
  cmake --preset default >/dev/null
fi
cmake --build "$build" --target voltessa-startup-bench -j "$(nproc)"
# voltessa's instance lock has one place per user, /run/user/UID (else
# ~/.cache/voltessa), and a second key in the abstract socket namespace:
# the benchmark runs in private mount and network namespaces whose
# /run/user is a fresh directory, so that its starts never meet a copy the
# user is running.
places=$(mktemp -d)
# The session's runtime directory, as a desktop sets it: the same one.
export XDG_RUNTIME_DIR="$places/0"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$places"' EXIT
private=(scripts/with-private-lock.sh "$places")
if ! "${private[@]}" true 2>/dev/null; then
  echo "No private mount namespace here: close Voltessa before measuring." >&2
  private=()
fi
# The bus inside the namespaces, where the programs can reach it.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  "${private[@]}" dbus-run-session -- "$build/bin/voltessa-startup-bench" "$@"
