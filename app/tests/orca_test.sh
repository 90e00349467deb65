#!/usr/bin/env bash
# What Orca speaks for the program, as a blind user hears it: the window,
# the three fields with their units and their whole values (1000, not
# 100), the result after "计算", the notice box, the error box with its
# icon, the tip of a refused key, the About page as it opens, and the
# 阶梯电价 page's fields and its result; and no "layered pane" between
# them. Runs Orca under openbox, as on a desktop, on an Xvfb, a D-Bus
# session and at-spi of its own, its speech going through
# speech-dispatcher's generic module into a file (audio to libao's null
# driver), and types with xdotool.
#
#   orca_test.sh PROGRAM WITH_PRIVATE_LOCK
#
# Exits 77 (skipped) where Orca, speech-dispatcher, openbox, Xvfb or
# xdotool is missing or Orca does not come up.
set -uo pipefail
program=$1 with_lock=$2
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
session_needs orca speech-dispatcher openbox xprop
session_start
mkdir -p "$work/sd/modules"
unset SPEECHD_ADDRESS
spoken=$work/spoken.txt
printf 'default_driver=null\n' >"$HOME/.libao"
cat >"$work/sd/speechd.conf" <<CONF
AudioOutputMethod "libao"
AddModule "file" "sd_generic" "file.conf"
DefaultModule "file"
DefaultLanguage "zh"
SymbolsPreproc "char"
CONF
cat >"$work/sd/modules/file.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $spoken"
AddVoice "zh" "MALE1" "zh"
AddVoice "en" "MALE1" "en"
GenericLanguage "zh" "zh" "utf-8"
GenericLanguage "en" "en" "utf-8"
CONF
: >"$spoken"

# The steps, inside the D-Bus session; each one's speech before its marker.
steps() {
  # What it starts ends with it, on every way out.
  trap 'kill $(jobs -p) 2>/dev/null' EXIT
  speech-dispatcher -s -t 0 -C "$work/sd" -c unix_socket -S "$work/sd.sock" -L "$work" \
    >"$work/sd.log" 2>&1 &
  export SPEECHD_ADDRESS=unix_socket:$work/sd.sock
  openbox >"$work/openbox.log" 2>&1 &
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' ||
    { echo "SKIP: openbox did not start"; exit 77; }
  orca >"$work/orca.log" 2>&1 &
  for _ in $(seq 100); do grep -q . "$spoken" && break; sleep 0.2; done
  grep -q . "$spoken" || { echo "SKIP: Orca did not speak"; exit 77; }
  # Every step makes Orca speak: wait for the speech to begin (up to 5 s),
  # then until it has stopped for a second.
  quiet() {
    local before now last
    before=$(wc -c <"$spoken")
    for _ in $(seq 50); do [ "$(wc -c <"$spoken")" != "$before" ] && break; sleep 0.1; done
    last=-1
    for _ in $(seq 30); do
      now=$(wc -c <"$spoken"); [ "$now" = "$last" ] && return; last=$now; sleep 1
    done
  }
  mark() { quiet; echo "=== $1" >>"$spoken"; }
  keys() { xdotool key --delay 60 "$@"; sleep 0.3; }
  # Marked before the program starts: the window manager may give the
  # window the focus, and Orca speak it, as soon as it maps.
  echo "=== start" >>"$spoken"
  "$with_lock" "$work/lock" "$program" &
  local window
  window=$(session_window) || exit 1
  xdotool windowfocus --sync "$window"; mark power
  keys Tab; mark hours
  keys Tab; mark price
  keys Tab Tab space; mark result
  keys shift+Tab shift+Tab shift+Tab shift+Tab ctrl+a BackSpace Tab Tab Tab Tab; mark empty
  keys space; mark notice
  keys Return; mark closed
  keys shift+Tab shift+Tab shift+Tab shift+Tab; mark back
  xdotool type --delay 100 99999999999999999999; mark typed
  keys Tab Tab Tab Tab; mark overflow
  keys space; mark error
  keys Return; mark end
  keys shift+Tab shift+Tab shift+Tab shift+Tab; mark again
  keys a; mark tip
  # The 阶梯电价 page: 1500 W for 6 hours on the first page, then the tabs
  # (关于, then 阶梯电价), the periods' hours 4/2 and "计算" (the Zhejiang
  # example, 2600 度 a year).
  keys ctrl+a; xdotool type --delay 100 1500
  keys Tab ctrl+a; xdotool type --delay 100 6; mark first
  keys shift+Tab shift+Tab Right; mark about
  keys Right
  # Orca follows the focus of the active window only: made active again
  # after the error box, as at the start.
  xdotool windowfocus --sync "$window"; mark tariff-tab
  keys Tab Tab; mark tariff-text
  keys Tab; mark split
  xdotool type --delay 100 4/2
  keys Tab; mark use
  keys Tab Tab space; mark tariff-result
}
export -f steps
export work spoken program with_lock
export -f session_window
dbus-run-session -- bash -c steps || exit $?

# What was spoken for `step`: the lines before its marker, after the last.
said() { awk -v s="=== $1" '$0 == s {printf "%s", text} /^=== / {text = ""; next} {text = text $0 "\n"}' "$spoken"; }
failed=0
expect() {  # step, then a pattern (grep -E) its speech must hold
  if ! said "$1" | tr '\n' ' ' | grep -Eq -- "$2"; then
    echo "FAIL: after $1 no \"$2\" in: $(said "$1" | tr '\n' ' ')"
    failed=1
  fi
}
expect power 'Voltessa1\.01\.20160131 frame'
expect power '消耗功率.*W text\. 1000\.'
expect hours '每日使用时数.*小时 text\. 10 selected'
expect price '电价 / 度.*元 text\. 0\.5 selected'
expect result '每日耗电花费金额[:：]5元'
expect result '每年耗电花费金额[:：]1825元'
expect notice 'alert Voltessa'
expect notice '输入格式有误\.'
expect error 'alert Voltessa'
expect error '错误'
expect error "'99999999999999999999' is not a valid integer value\."
expect closed '计算 push button'
expect tip '只能输入数字和小数点'
expect about '网站[:：][^ ]+\.? *图片是网站地址 http'
if grep -q 'layered pane' "$spoken"; then
  echo "FAIL: Orca speaks \"layered pane\""
  failed=1
fi
expect tariff-tab '阶梯电价 page tab'
expect tariff-text '电价方案内容 text'
expect split '各时段每日小时.*text\.'
expect use '家庭平常用电: text\. 2600 selected\. 度/年'
expect tariff-result '每年多付电费[:：]1986\.78元'
[ "$failed" = 0 ] || { echo "--- all that was spoken:"; cat "$spoken"; }
exit "$failed"
