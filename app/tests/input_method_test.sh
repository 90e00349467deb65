#!/usr/bin/env bash
# A price typed through a real Chinese input method: fcitx5 with pinyin,
# in its Chinese punctuation mode, where the "." key commits "。" (also
# after a digit: the half-width-after-numbers option is off, as when the
# full stop is the first thing typed). "0.5" must reach the price field as
# 0.5 and "计算" must answer 5元 a day, not 50元. Then once more in
# pinyin's full-width mode (fcitx5's fullwidth module, toggled by a key of
# the test's choosing), which commits "０。５" for the same keys: 5元 again,
# never 0元 from a lone ".". On an Xvfb and a D-Bus session of its own; the
# fields and the results are read back through the X clipboard.
#
#   input_method_test.sh PROGRAM WITH_PRIVATE_LOCK
#
# Exits 77 (skipped) where fcitx5 with pinyin and its full-width module,
# its Qt 6 module, Xvfb,
# xdotool or xclip is missing, or the input method does not come up.
set -uo pipefail
program=$1 with_lock=$2
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
session_needs fcitx5 fcitx5-remote xclip dbus-send
for file in /usr/lib/*/fcitx5/libpinyin.so /usr/lib/*/fcitx5/libfullwidth.so \
            /usr/lib/*/qt6/plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so; do
  [ -e "$file" ] || {
    echo "SKIP: needs $file (fcitx5-chinese-addons, fcitx5-module-fullwidth, fcitx5-frontend-qt6)"
    exit 77
  }
done
session_start
mkdir -p "$XDG_CONFIG_HOME/fcitx5/conf"
cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<CONF
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
CONF
printf 'HalfWidthPuncAfterLetterOrNumber=False\n' >"$XDG_CONFIG_HOME/fcitx5/conf/punctuation.conf"
# The full-width mode has no key of its own by default.
printf '[Hotkey]\n0=F9\n' >"$XDG_CONFIG_HOME/fcitx5/conf/fullwidth.conf"

steps() {
  # What it starts ends with it, on every way out.
  trap 'kill $(jobs -p) 2>/dev/null' EXIT
  fcitx5 --disable=all --enable=keyboard,pinyin,punctuation,fullwidth,dbus,dbusfrontend,xcb \
    >"$work/fcitx5.log" 2>&1 &
  # Asked only once it is there: fcitx5-remote would start another one.
  owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
      org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null | grep -q true
  }
  for _ in $(seq 100); do owned && break; sleep 0.1; done
  owned || { echo "SKIP: fcitx5 did not start"; exit 77; }
  QT_IM_MODULE=fcitx "$with_lock" "$work/lock" "$program" &
  local window
  window=$(session_window) || exit 1
  keys() { xdotool key --delay 60 "$@"; sleep 0.3; }
  copied() { keys ctrl+a ctrl+c; xclip -o -selection clipboard; }
  xdotool windowfocus --sync "$window"
  keys Tab Tab ctrl+a  # the price field, its text selected
  pinyin() {
    fcitx5-remote -o
    for _ in $(seq 50); do [ "$(fcitx5-remote)" = 2 ] && break; sleep 0.1; done
    [ "$(fcitx5-remote)" = 2 ] || { echo "FAIL: pinyin is not active"; exit 1; }
  }
  pinyin
  xdotool type --delay 100 0.5
  sleep 0.5
  echo "field: $(copied)"
  fcitx5-remote -c
  keys Tab Tab space shift+Tab
  echo "result: $(copied)"
  # Back to the price field, its text selected, in full-width mode.
  keys shift+Tab ctrl+a
  pinyin
  keys F9
  xdotool type --delay 100 0.5
  sleep 0.5
  keys F9
  echo "full-width field: $(copied)"
  fcitx5-remote -c
  keys Tab Tab space shift+Tab
  echo "full-width result: $(copied)"
}
export -f steps session_window
export work program with_lock
dbus-run-session -- bash -c steps >"$work/steps.txt" 2>"$work/session.log"
status=$?
output=$(cat "$work/steps.txt")
echo "$output"
[ "$status" = 0 ] || exit "$status"
failed=0
grep -qx 'field: 0\.5' <<<"$output" || { echo "FAIL: the price field does not hold 0.5"; failed=1; }
grep -qx 'result: 每日耗电花费金额：5元' <<<"$output" || { echo "FAIL: not 5元 a day"; failed=1; }
grep -qx 'full-width field: 0\.5' <<<"$output" ||
  { echo "FAIL: full-width 0.5 is not 0.5 in the price field"; failed=1; }
grep -qx 'full-width result: 每日耗电花费金额：5元' <<<"$output" ||
  { echo "FAIL: full-width 0.5 does not give 5元 a day"; failed=1; }
exit "$failed"
