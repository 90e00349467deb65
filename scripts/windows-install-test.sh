#!/usr/bin/env bash
# The setup program under wine, driven as a user would on an X display of
# its own (Xvfb, openbox): a silent install; the installed program typed
# into with real key presses, 计算 pressed and the three lines read back
# through the X clipboard; both boxes, the About page, 软件更新 reaching
# the URL handler with the exact address, a second start ending at once
# with status 0, 退出; the 阶梯电价 page's result as the Linux tool's;
# then a silent uninstall that must leave nothing.
# Screenshots of the window, the About page, both boxes and the 阶梯电价
# page go to build-win/screenshots/. Run by scripts/windows-test.sh.
set -Eeuo pipefail
VOLTESSA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$VOLTESSA_ROOT"
setup=$(ls build-win/voltessa-*-setup.exe)
host=$(sed -n 's/^VOLTESSA_WEB_HOST:STRING=//p' build-win/CMakeCache.txt)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-win/CMakeCache.txt)
shots=build-win/screenshots
rm -rf "$shots" && mkdir -p "$shots"
work=$(mktemp -d)
export WINEPREFIX=$VOLTESSA_ROOT/build-win/wine-install
rm -rf "$WINEPREFIX"

fail() {
  echo "windows-install-test: $*" >&2
  exit 1
}
# A command that ends the run without a word of its own is named (in
# functions too: set -E).
trap 'echo "windows-install-test: line $LINENO: $BASH_COMMAND failed" >&2' ERR
# Polls `$@` (a quick check) until it succeeds, for at most 20 seconds.
await() {
  local deadline=$((SECONDS + 20))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# The display and a window manager, both ended with the run.
# Xvfb picks a free display and writes its number once it accepts.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
await test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")
openbox >"$work/openbox.log" 2>&1 &
wm=$!
# The URL handler wine's browser hands the address to (xdg-open).
mkdir "$work/bin"
printf '#!/bin/sh\nprintf "%%s" "$1" >"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH=$work/bin:$PATH
trap 'wineserver -k 2>/dev/null || true; kill "$wm" "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

shot() { import -window root "$shots/$1.png"; }
# Gives the program's window the keyboard, in $window. Wine may map its
# window, unmap it and map it again while it sets it up, and a focus given
# in between fails (BadMatch): it is looked up and given again until the
# window takes it.
focus_window() {
  local attempt
  for attempt in $(seq 50); do
    window=$(search --sync --onlyvisible --name '^Voltessa' | head -n 1)
    timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null && return 0
    sleep 0.2
  done
  fail "the window never took the keyboard"
}
keys() { xdotool key --delay 60 "$@"; }
# xdotool search "$@". Wine makes and destroys windows as it sets one up,
# and a search that meets a window just gone ends with an X error
# (BadWindow): it is run again. No window found is no error.
search() {
  local found
  for _ in 1 2 3 4 5; do
    if found=$(xdotool search "$@" 2>"$work/search.err"); then
      printf '%s\n' "$found"
      return 0
    fi
    grep -q 'X Error' "$work/search.err" || return 1
    sleep 0.1
  done
  cat "$work/search.err" >&2
  return 1
}
# Whether window $1 has one size for the window manager: wine hands it a
# resizable frame as resizable, and openbox then offers to maximize it.
fixed_size() {
  ! xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -Eq '_NET_WM_ACTION_(RESIZE|MAXIMIZE)'
}
# The height in pixels of what is dark (below half the light) in the area
# $2 (WxH+X+Y) of window $1: 0 where nothing is. Typed text is drawn in
# the text's colour, not pale, and whole: the 12-pixel face's digits are
# 10 pixels high.
dark_height() {
  # Read again where wine is remapping the window (BadMatch).
  for _ in 1 2 3 4 5; do
    import -window "$1" "$work/part.png" 2>/dev/null && break
    sleep 0.2
  done
  convert "$work/part.png" -crop "$2" +repage -colorspace gray -threshold 50% -negate \
    -trim -format '%[fx:mean > 0 ? h : 0]' info: 2>/dev/null
}

# The prefix as wine makes it, to compare with what the uninstaller leaves.
scripts/wine-run.sh cmd /c exit >/dev/null 2>&1 </dev/null
wineserver -w
find "$WINEPREFIX/drive_c" | sort >"$work/before.txt"

start=$SECONDS
scripts/wine-run.sh "$setup" /S
wineserver -w
echo "windows-install-test: silent install in $((SECONDS - start)) s"
dir=$WINEPREFIX/drive_c/Program\ Files/Voltessa
menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Voltessa.lnk
[ -x "$dir/voltessa.exe" ] && [ -x "$dir/voltessa-calc.exe" ] || fail "nothing installed in $dir"
[ -e "$menu" ] || fail "no Start-menu entry"

program='C:\Program Files\Voltessa\voltessa.exe'
scripts/wine-run.sh "$program" >"$work/first.log" 2>&1 &
first=$!
# A visible window: wine names it before it maps it, and a window not yet
# mapped cannot take the focus.
focus_window
await fixed_size "$window" || fail "the window can be resized or maximized"

# A second copy ends at once with status 0 and shows no window.
status=0
timeout 30 scripts/wine-run.sh "$program" || status=$?
[ "$status" -eq 0 ] || fail "a second start ended with status $status"
[ "$(search --name '^Voltessa' | wc -l)" -eq 1 ] || fail "a second start showed a window"

# The focus starts in the power field; Memo1, then 计算 follow the price.
keys ctrl+a && xdotool type 60 && keys Tab ctrl+a && xdotool type 24 && keys Tab ctrl+a
xdotool type 0.6
keys Tab Tab space shift+Tab ctrl+a ctrl+c
expected=$'每日耗电花费金额：0.864元\n每月耗电花费金额：26.784元 (按31天计算，共计使用744小时)\n每年耗电花费金额：315.36元 (按365天计算，共计使用8760小时)'
clipboard() { xclip -o -selection clipboard 2>/dev/null; }
copied() { [ "$(clipboard)" = "$expected" ]; }
await copied || fail "the result read back was: $(clipboard)"
shot window
# The hours field's "24", 130, 82 into the window.
height=$(dark_height "$window" 110x16+130+82)
[ "$height" -ge 10 ] || fail "the hours field's text is pale or cut (dark for $height pixels)"

# The notice box (power and hours empty), then the error box.
keys shift+Tab shift+Tab ctrl+a BackSpace shift+Tab ctrl+a BackSpace
keys Tab Tab Tab Tab space
box() { [ "$(search --name '^Voltessa' | wc -l)" -eq 2 ]; }
await box || fail "no notice box for empty fields"
notice=$(search --name '^Voltessa$' | head -n 1)
await fixed_size "$notice" || fail "the notice box can be resized or maximized"
shot notice-box
keys Return
await eval '! box' || fail "the notice box did not close"
keys shift+Tab shift+Tab shift+Tab shift+Tab && xdotool type 2147483648
keys Tab && xdotool type 10 && keys Tab Tab Tab space
await box || fail "no error box for a power out of range"
shot error-box
keys Return
await eval '! box' || fail "the error box did not close"

# The About page, and back.
keys ctrl+Tab
sleep 0.5  # the page is drawn within a frame; nothing tells X when
shot about
keys ctrl+shift+Tab

# 软件更新, the button after 计算.
keys shift+Tab Tab Tab Tab space
await test -e "$work/opened" || fail "软件更新 reached no URL handler"
[ "$(cat "$work/opened")" = "http://$host/?v=voltessa$version" ] || fail "软件更新 opened '$(cat "$work/opened")'"

# 退出, clicked: after the browser's start, wine leaves the window without
# the keyboard focus. The window has a fixed size; the button is 439, 427
# into it.
xdotool mousemove --window "$window" 439 427 click 1
wait "$first" || fail "the program ended with status $?"

# The 阶梯电价 page, clicked (the page has a fixed layout): its first
# example (Zhejiang) for the first page's 1000 W and 10 hours, 4 of them at
# peak and 6 at valley, and 2600 度 a year. The result area read back must
# be what the Linux tool prints for the same file.
scripts/wine-run.sh "$program" >"$work/tariff.log" 2>&1 &
tariff=$!
focus_window
keys ctrl+Tab ctrl+Tab
expected=$(LC_ALL=C.UTF-8 build/bin/voltessa-calc --tariff=tariffs/zhejiang.toml 1000 4/6 2600)
# The page is made when first shown, which nothing tells X: on a loaded
# machine the first clicks may come before it.
for _ in 1 2 3 4 5; do
  sleep 0.5
  xdotool mousemove --window "$window" 200 177 click 1
  keys ctrl+a && xdotool type 4/6
  xdotool mousemove --window "$window" 57 257 click 1
  xdotool mousemove --window "$window" 250 330 click 1
  keys ctrl+a ctrl+c
  copied && break
done
copied || fail "the tariff page's result read back was: $(clipboard)"
shot tariff
keys alt+F4
wait "$tariff" || fail "the program with the tariff page ended with status $?"

# At 150 % and 200 % (Windows' LogPixels, which Qt reads as the screen's
# scale): the window drawn whole there too, closed with Alt+F4.
for dpi in 144 192; do
  scripts/wine-run.sh reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    >/dev/null 2>&1
  scripts/wine-run.sh "$program" >"$work/scaled.log" 2>&1 &
  scaled=$!
  focus_window
  keys ctrl+a && xdotool type 60 && keys Tab Tab Tab Tab space
  sleep 0.5  # the result is drawn within a frame; nothing tells X when
  shot "window-$((dpi * 100 / 96))"
  keys alt+F4
  wait "$scaled" || fail "the program at $dpi dpi ended with status $?"
done

start=$SECONDS
timeout 60 scripts/wine-run.sh 'C:\Program Files\Voltessa\uninstall.exe' /S
wineserver -w
echo "windows-install-test: silent uninstall in $((SECONDS - start)) s"
[ ! -e "$dir" ] || fail "the uninstaller left $(find "$dir")"
# The uninstaller runs as a copy of itself in Temp (as every NSIS
# uninstaller does), which Windows deletes with its directory at the next
# restart; wine's restart deletes the copy and leaves the directory, empty.
scripts/wine-run.sh wineboot --restart >/dev/null 2>&1 </dev/null
wineserver -w
find "$WINEPREFIX/drive_c" -not -empty -o -not -path '*/Temp/~nsu*.tmp' | sort >"$work/after.txt"
left=$(comm -13 "$work/before.txt" "$work/after.txt")
[ -z "$left" ] || fail "the uninstaller left $left"
[ ! -e "$menu" ] || fail "the uninstaller left the Start-menu entry"
if scripts/wine-run.sh reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Voltessa' \
  >/dev/null 2>&1; then
  fail "the uninstaller left its registry key"
fi
echo "windows-install-test: installed, driven and uninstalled; screenshots in $shots/"
