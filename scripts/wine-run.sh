#!/bin/sh
# Runs a Windows program under wine: the cross build's tests (as CMake's
# emulator), the comparisons with the Linux tool, the installer's tests.
# WINEPREFIX must be set: the caller's own prefix, made on first use.
# Without DISPLAY, wine starts no X driver, which console programs do not
# need; the C++ runtime's DLLs come from the cross compiler. A POSIX sh,
# not bash, and fontconfig's language set apart, so that locale variables
# meant for the program (LC_ALL=xx_NOWHERE) draw no warning from either.
set -eu
: "${WINEPREFIX:?WINEPREFIX must name the prefix to use}"
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}" FC_LANG="${FC_LANG:-en}"
# No .NET or browser engine to offer to install on a new prefix.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pthread=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
export WINEPATH="Z:$runtime;Z:$pthread${WINEPATH:+;$WINEPATH}"
if [ ! -e "$WINEPREFIX/system.reg" ]; then
  # Tests run in parallel: one makes the prefix, the others wait for it.
  mkdir -p "$WINEPREFIX"
  flock "$WINEPREFIX/.lock" sh -c '[ -e "$WINEPREFIX/system.reg" ] ||
    wineboot --init >/dev/null 2>&1 </dev/null'
fi
exec wine "$@"
