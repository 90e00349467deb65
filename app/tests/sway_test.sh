#!/usr/bin/env bash
# A box that cannot be lost under sway, which keeps no child window above
# its parent: with the notice box open (an empty power field, then "计算"),
# a click on the main window, away from the box, must leave the box in
# front with the keyboard, and Return must then close it and give the
# keyboard back to the window. Natively on Wayland and under Xwayland, on
# a headless sway of its own (wlroots' headless backend, its pixman
# renderer), clicking with sway's own seat cursor commands and typing
# through wtype's virtual keyboard; what sway has on screen and in focus
# is read from its tree (swaymsg -t get_tree).
#
#   sway_test.sh PROGRAM WITH_PRIVATE_LOCK
#
# sway refuses to run as root: as root the compositor and the program run
# as the user nobody. Exits 77 (skipped) where sway, swaymsg, wtype, jq or
# setpriv is missing, where nobody cannot reach the program, or where sway
# does not come up.
set -uo pipefail
program=$1 with_lock=$2
for tool in sway swaymsg wtype jq setpriv; do
  command -v "$tool" >/dev/null || { echo "SKIP: needs $tool"; exit 77; }
done
user=()
if [ "$(id -u)" = 0 ]; then
  user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  "${user[@]}" test -x "$program" -a -x "$with_lock" ||
    { echo "SKIP: the user nobody cannot run $program (sway refuses root)"; exit 77; }
fi
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -p "$work"/{run,home,lock}
chmod 700 "$work/run"
[ "$(id -u)" = 0 ] && chown -R 65534:65534 "$work"

# COMMAND as the session's user, in the session's environment only; its
# process id is that of COMMAND itself (setpriv and env exec it), so that
# a background one can be ended.
as_user=("${user[@]}" env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
         WAYLAND_DISPLAY=wayland-1 LANG=C.UTF-8)
as_user() { "${as_user[@]}" "$@"; }
msg() { as_user SWAYSOCK="$sock" swaymsg "$@"; }
# The windows sway shows, as "name focused", in stacking order (last on top).
windows() {
  msg -t get_tree | jq -r '.. | objects | select(.type? == "workspace" and .name != "__i3")
    | .floating_nodes[]? | "\(.name) \(.focused)"'
}
# Waits up to 10 s for the windows to be `expected` (one line per window).
until_windows() {
  for _ in $(seq 100); do [ "$(windows)" = "$1" ] && return 0; sleep 0.1; done
  echo "FAIL: $2; sway shows: $(windows | tr '\n' ';')"
  return 1
}

failed=0
main=Voltessa1.01.20160131
for platform in wayland xcb; do
  rm -rf "$work/run/"* "$work/lock/"*
  printf 'output HEADLESS-1 resolution 1280x800\nxwayland enable\n' >"$work/config"
  "${as_user[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$work/config" >"$work/sway-$platform.log" 2>&1 &
  sway_pid=$!
  sock=
  for _ in $(seq 100); do
    sock=$(ls "$work"/run/sway-ipc.*.sock 2>/dev/null | head -1)
    [ -n "$sock" ] && msg -t get_version >/dev/null 2>&1 && break
    sleep 0.1
  done
  [ -n "$sock" ] || { echo "SKIP: sway did not start"; cat "$work/sway-$platform.log"; exit 77; }
  display=
  if [ "$platform" = xcb ]; then
    # Xwayland's display, as sway gives it to what it starts.
    msg exec "'echo \$DISPLAY >$work/home/display'" >/dev/null
    for _ in $(seq 100); do [ -s "$work/home/display" ] && break; sleep 0.1; done
    display=$(cat "$work/home/display" 2>/dev/null)
    [ -n "$display" ] || {
      echo "SKIP: sway started no Xwayland"; grep -i xwayland "$work/sway-$platform.log"; exit 77
    }
    rm -f "$work/home/display"
  fi
  "${as_user[@]}" QT_QPA_PLATFORM="$platform" DISPLAY="$display" \
    "$with_lock" "$work/lock" "$program" >"$work/program-$platform.log" 2>&1 &
  program_pid=$!
  echo "--- $platform"
  if until_windows "$main true" "the main window does not show" &&
     as_user wtype -k Shift_L -k End -k BackSpace -k BackSpace -k BackSpace -k BackSpace \
       -k Tab -k Tab -k Tab -k Tab -k space &&
     until_windows "$main false
Voltessa true" "no notice box after 计算 with an empty field"; then
    # A click on the main window's top left corner, away from the box.
    rect=$(msg -t get_tree | jq -c --arg n "$main" '.. | objects | select(.name? == $n) | .rect')
    msg seat seat0 cursor set "$(jq '.x + 30' <<<"$rect")" "$(jq '.y + 30' <<<"$rect")" >/dev/null
    msg seat seat0 cursor press button1 >/dev/null
    msg seat seat0 cursor release button1 >/dev/null
    if until_windows "$main false
Voltessa true" "after a click on the window its box is not in front with the keyboard"; then
      echo "after the click: the box in front, with the keyboard"
      # The first key of a new virtual keyboard may come before its keymap
      # and be lost: a Shift, which does nothing either way, goes first.
      as_user wtype -k Shift_L -k Return
      until_windows "$main true" "Return does not close the box" || failed=1
      kill -0 "$program_pid" 2>/dev/null || { echo "FAIL: the program ended"; failed=1; }
    else
      failed=1
    fi
  else
    failed=1
  fi
  kill "$program_pid" "$sway_pid" 2>/dev/null
  wait "$program_pid" "$sway_pid" 2>/dev/null
done
exit "$failed"
