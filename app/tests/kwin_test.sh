#!/usr/bin/env bash
# A box that cannot be lost under KWin on Wayland, which lets a box be
# minimised on its own and activates the window it blocks: minimised, the
# notice box must come back at once, in front with the keyboard, and a
# window activated while its box is open must hand the keyboard to the
# box. On a KWin of its own (its virtual backend, in a D-Bus session),
# driven by KWin scripts; the notice box is the program's own, opened by
# pressing "计算" with an empty power field through the screenshot driver.
#
#   kwin_test.sh SCREENSHOT_DRIVER
#
# Exits 77 (skipped) where kwin_wayland or dbus-run-session is missing or
# KWin does not come up.
set -uo pipefail
driver=$1
for tool in kwin_wayland dbus-run-session dbus-send; do
  command -v "$tool" >/dev/null || { echo "SKIP: needs $tool"; exit 77; }
done
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work"/{run,home}
chmod 700 "$work/run"
# A copy without the file capability the package gives it, which a
# container may not allow to be raised (exec then fails).
cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
export XDG_RUNTIME_DIR=$work/run HOME=$work/home LANG=C.UTF-8 \
  QT_LOGGING_RULES="kwin_scripting=true"
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS

# Each window as "caption minimized active", one line each.
cat >"$work/state.js" <<'JS'
var list = workspace.clientList();
for (var i = 0; i < list.length; ++i) {
  var c = list[i];
  print("state " + c.caption + " " + c.minimized + " " + (workspace.activeClient == c));
}
print("state end");
JS
cat >"$work/minimise.js" <<'JS'
var list = workspace.clientList();
for (var i = 0; i < list.length; ++i) if (list[i].caption == "Voltessa") list[i].minimized = true;
JS
cat >"$work/activate.js" <<'JS'
var list = workspace.clientList();
for (var i = 0; i < list.length; ++i) {
  if (list[i].caption.indexOf("Voltessa1") == 0) workspace.activeClient = list[i];
}
JS

steps() {
  trap 'kill $(jobs -p) 2>/dev/null' EXIT
  "$work/kwin_wayland" --virtual --socket wayland-kwin --width 1280 --height 800 \
    >"$work/kwin.log" 2>&1 &
  for _ in $(seq 100); do [ -S "$work/run/wayland-kwin" ] && break; sleep 0.1; done
  [ -S "$work/run/wayland-kwin" ] || { echo "SKIP: KWin did not start"; exit 77; }
  mkfifo "$work/steps"
  WAYLAND_DISPLAY=wayland-kwin QT_QPA_PLATFORM=wayland "$driver" <"$work/steps" \
    >"$work/driver.out" 2>"$work/driver.err" &
  exec 5>"$work/steps"
  # The driver names each step as it is on screen: on to the notice box.
  for step in window about notice; do
    for _ in $(seq 100); do grep -qx "$step" "$work/driver.out" && break; sleep 0.1; done
    grep -qx "$step" "$work/driver.out" || { echo "FAIL: the driver did not reach $step"; exit 1; }
    [ "$step" = notice ] || echo >&5
  done
  script=0
  run() {
    script=$((script + 1))
    local id
    id=$(dbus-send --session --dest=org.kde.KWin --print-reply=literal /Scripting \
      org.kde.kwin.Scripting.loadScript string:"$work/$1.js" string:"s$script" | awk '{print $2}')
    dbus-send --session --dest=org.kde.KWin --print-reply "/$id" \
      org.kde.kwin.Script.run >/dev/null
  }
  # Waits up to 10 s for KWin's windows to be `expected`.
  until_state() {
    local now
    for _ in $(seq 50); do
      local before
      before=$(grep -c '^js: state end' "$work/kwin.log")
      run state
      for _ in $(seq 50); do
        [ "$(grep -c '^js: state end' "$work/kwin.log")" -gt "$before" ] && break
        sleep 0.1
      done
      now=$(grep '^js: state ' "$work/kwin.log" | tail -3 | grep -v 'state end' | sed 's/^js: state //')
      [ "$now" = "$1" ] && return 0
      sleep 0.2
    done
    echo "FAIL: $2; KWin has: $(tr '\n' ';' <<<"$now")"
    return 1
  }
  local failed=0
  until_state "Voltessa1.01.20160131 false false
Voltessa false true" "the notice box is not open and active" || exit 1
  run minimise
  until_state "Voltessa1.01.20160131 false false
Voltessa false true" "the box minimised on its own stays away from its blocked window" &&
    echo "minimised: the box came back, with the keyboard" || failed=1
  run activate
  until_state "Voltessa1.01.20160131 false false
Voltessa false true" "the window activated keeps the keyboard, its box behind" &&
    echo "window activated: the box has the keyboard" || failed=1
  echo >&5  # the driver closes the box and goes on
  exit "$failed"
}
export -f steps
export work driver
dbus-run-session -- bash -c steps 2>>"$work/session.log"
