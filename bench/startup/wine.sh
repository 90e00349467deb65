#!/usr/bin/env bash
# The start-up benchmark for the Windows build: the installed voltessa.exe
# beside the bare Qt window built with the same Qt for Windows (the same
# DLLs, plugins and qt.conf, from the install directory), both started
# under wine on their own Xvfb display, with a wine server kept running as
# a Windows session has one. Arguments go to the benchmark, as for run.sh.
# Needs the Windows build (scripts/windows-build.sh).
set -euo pipefail
VOLTESSA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$VOLTESSA_ROOT"
source scripts/setup.sh
voltessa_install_missing "${VOLTESSA_PACKAGES[@]}" xvfb xauth dbus libxcb-damage0-dev
setup=$(ls build-win/voltessa-*-setup.exe 2>/dev/null) && [ -x build-win/bin/voltessa-bare-window.exe ] ||
  { echo "wine.sh: no Windows build here: run scripts/windows-build.sh first" >&2; exit 1; }
cmake --preset default >/dev/null
cmake --build build --target voltessa-startup-bench -j "$(nproc)"

work=$(mktemp -d)
export WINEPREFIX=$work/prefix
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
scripts/wine-run.sh "$setup" /S
wineserver -w
cp build-win/bin/voltessa-bare-window.exe "$WINEPREFIX/drive_c/Program Files/Voltessa/"
# Each program is started by a script that becomes wine's loader (exec),
# whose process maps the window: the benchmark finds it by that process
# id. The C++ runtime is installed beside the programs, and wine-run.sh's
# settings are made once here, not at each start.
export WINEDEBUG=-all FC_LANG=en WINEDLLOVERRIDES="mscoree,mshtml="
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
for name in voltessa voltessa-bare-window; do
  printf '#!/bin/sh\nexec %s "C:\\\\Program Files\\\\Voltessa\\\\%s.exe"\n' \
    "$wine64" "$name" >"$work/$name"
  chmod +x "$work/$name"
done
xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- \
  sh -c 'wineserver -p && "$@"; status=$?; wineserver -k; exit "$status"' sh \
  build/bin/voltessa-startup-bench --voltessa "$work/voltessa" --bare "$work/voltessa-bare-window" "$@"
