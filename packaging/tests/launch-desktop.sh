#!/bin/sh
# Starts the installed program the way a desktop does, from the Exec line of
# its entry, and checks that its window appears with the WM_CLASS that the
# entry's StartupWMClass names, so that an X11 shell groups it under the
# entry's icon. Needs an X display (./test.sh runs ctest under Xvfb).
# Usage: launch-desktop.sh BUILD_DIR APP_ID   (a staged `cmake --install`)
#        launch-desktop.sh / APP_ID           (the installed package)
. "$(dirname "$0")/helpers.sh"
[ -n "${DISPLAY:-}" ] || { echo "SKIP: no X display"; exit 77; }
for tool in xdotool xprop; do
  command -v $tool >/dev/null || fail "$tool missing (packages xdotool, x11-utils)"
done
if [ "$1" = / ]; then
  STAGE=$(mktemp -d "${TMPDIR:-/tmp}/voltessa-launch.XXXXXX")
  trap 'rm -rf "$STAGE"' EXIT
  root=
else
  voltessa_stage "$1"
  root=$STAGE
fi
entry="$root/usr/share/applications/$2.desktop"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")

# The single-instance lock has one place per user, /run/user/UID (else
# ~/.cache/voltessa): the program runs in a private mount namespace whose
# /run/user is the test's own, so it meets neither other tests nor a copy
# the user runs.
private="$(dirname "$0")/../../scripts/with-private-lock.sh"
"$private" "$STAGE/run" true || { echo "SKIP: no private mount namespace for the lock"; exit 77; }
mkdir -m 700 "$STAGE/runtime"
PATH="$root/usr/bin:$PATH" XDG_RUNTIME_DIR="$STAGE/runtime" \
  "$private" "$STAGE/run" $exec_line &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null || true; rm -rf "$STAGE"' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --pid $pid | head -n 1) ||
  fail "no window from '$exec_line' within 30 s"
classes=$(xprop -id "$window" WM_CLASS)
case "$classes" in
  *"\"$wm_class\""*) ;;
  *) fail "StartupWMClass=$wm_class does not match $classes" ;;
esac
echo "ok: window $window, $classes"
