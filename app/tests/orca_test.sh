#!/usr/bin/env bash
# What Orca speaks for the program, as a blind user hears it: the window,
# the three fields with their units, the result after "计算", the notice
# box and the error box. Runs Orca on an Xvfb, a D-Bus session and at-spi
# of its own, its speech going through speech-dispatcher's generic module
# into a file (audio to libao's null driver), and types with xdotool.
#
#   orca_test.sh PROGRAM WITH_PRIVATE_LOCK
#
# Exits 77 (skipped) where Orca, speech-dispatcher, Xvfb or xdotool is
# missing or Orca does not come up.
set -uo pipefail
program=$1 with_lock=$2
for tool in orca speech-dispatcher Xvfb xdotool dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "SKIP: needs $tool"; exit 77; }
done
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work"/{home,run,sd/modules,lock}
chmod 700 "$work/run"
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config \
  XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache \
  GSETTINGS_BACKEND=memory LANG=C.UTF-8 LC_ALL=C.UTF-8
unset LANGUAGE SPEECHD_ADDRESS DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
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

mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
read -r -t 10 number <"$work/displayfd" || { echo "SKIP: Xvfb did not start"; exit 77; }
export DISPLAY=:$number

# The steps, inside the D-Bus session; each one's speech after a marker.
steps() {
  speech-dispatcher -s -t 0 -C "$work/sd" -c unix_socket -S "$work/sd.sock" -L "$work" \
    >"$work/sd.log" 2>&1 &
  export SPEECHD_ADDRESS=unix_socket:$work/sd.sock
  orca >"$work/orca.log" 2>&1 &
  for _ in $(seq 100); do grep -q . "$spoken" && break; sleep 0.2; done
  grep -q . "$spoken" || { echo "SKIP: Orca did not speak"; exit 77; }
  quiet() {  # until the speech has stopped for half a second
    local last=-1 now
    for _ in $(seq 40); do
      now=$(wc -c <"$spoken"); [ "$now" = "$last" ] && return; last=$now; sleep 0.5
    done
  }
  mark() { quiet; echo "=== $1" >>"$spoken"; }
  keys() { xdotool key --delay 60 "$@"; sleep 0.3; }
  "$with_lock" "$work/lock" "$program" &
  local window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Voltessa' 2>/dev/null | head -1)
    [ -n "$window" ] && break; sleep 0.1
  done
  [ -n "$window" ] || { echo "FAIL: no window"; exit 1; }
  mark start
  xdotool windowfocus --sync "$window"; mark power
  keys Tab; mark hours
  keys Tab; mark price
  keys Tab Tab space; mark result
  keys shift+Tab shift+Tab shift+Tab shift+Tab ctrl+a BackSpace Tab Tab Tab Tab; mark empty
  keys space; mark notice
  keys Return shift+Tab shift+Tab shift+Tab shift+Tab; xdotool type --delay 50 99999999999999999999
  keys Tab Tab Tab Tab; mark overflow
  keys space; mark error
  keys Return; mark end
}
export -f steps
export work spoken program with_lock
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
expect power '消耗功率.*W'
expect hours '每日使用时数.*小时'
expect price '电价 / 度.*元'
expect result '每日耗电花费金额[:：]5元'
expect result '每年耗电花费金额[:：]1825元'
expect notice 'alert Voltessa'
expect notice '输入格式有误\.'
expect error 'alert Voltessa'
expect error "'99999999999999999999' is not a valid integer value\."
[ "$failed" = 0 ] || { echo "--- all that was spoken:"; cat "$spoken"; }
exit "$failed"
