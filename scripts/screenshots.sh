#!/usr/bin/env bash
# Screenshots of the main window, the notice box and the error box, under a
# light and a dark desktop scheme, at scale factors 1, 1.5 and 2, on X11
# (Xvfb alone, and with the openbox window manager) and on a headless
# Wayland compositor (weston, which leaves the title bars to Qt), there
# also on an output of scale 2.
#
#   scripts/screenshots.sh [OUTPUT_DIR]      (default: build/screenshots)
#
# Writes <display>-<scheme>-<scale>x-<what>.png, for example
# x11-wm-dark-1.5x-notice.png (what: window, about, notice, error, tariff), and
# lists them; each About page is read back with zbarimg, as a phone would
# read the QR code off the screen. Installs what it needs,
# builds the program's screenshot driver (app/tests/screenshot_driver.cpp),
# and starts and ends its own X servers and compositors.
set -euo pipefail
VOLTESSA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$VOLTESSA_ROOT"
source scripts/setup.sh
voltessa_install_missing "${VOLTESSA_PACKAGES[@]}" \
  "${VOLTESSA_SCREENSHOT_PACKAGES[@]}"
cmake --preset default >/dev/null
cmake --build --preset default --target voltessa-screenshot-driver -j "$(nproc)"
driver="$VOLTESSA_ROOT/build/bin/voltessa-screenshot-driver"

out="$(mkdir -p "${1:-build/screenshots}" && cd "${1:-build/screenshots}" && pwd)"
work="$(mktemp -d)"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to 10 s for a file to exist.
wait_for_file() {
  local i
  for i in $(seq 100); do [ -e "$1" ] && return 0; sleep 0.1; done
  echo "screenshots: timed out waiting for $1" >&2
  return 1
}

# Starts Xvfb on a free display; sets DISPLAY.
start_xvfb() {
  local fifo="$work/displayfd"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" \
    >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  read -r -t 10 number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$number"
}

start_openbox() {
  rm -f "$work/openbox-ready"
  openbox --startup "touch $work/openbox-ready" >"$work/openbox.log" 2>&1 &
  pids+=($!)
  wait_for_file "$work/openbox-ready"
}

# start_weston [OUTPUT_SCALE]: weston with its screenshooter open to
# clients (--debug); sets WAYLAND_DISPLAY to the socket's absolute path.
start_weston() {
  local dir="$work/weston-runtime" scale="${1:-1}"
  mkdir -p "$dir" && chmod 700 "$dir"
  XDG_RUNTIME_DIR="$dir" weston --backend=headless-backend.so --use-pixman \
    --no-config --idle-time=0 --width=1280 --height=1024 --scale="$scale" --debug \
    --socket=voltessa-shots --log="$work/weston.log" >/dev/null 2>&1 &
  pids+=($!)
  wait_for_file "$dir/voltessa-shots"
  export WAYLAND_DISPLAY="$dir/voltessa-shots"
}

stop_servers() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  pids=()
  unset DISPLAY WAYLAND_DISPLAY
}

# shoot <display kind> <file>: the whole screen as a PNG.
shoot() {
  case "$1" in
    wayland*)
      local dir="$work/shot"
      rm -rf "$dir" && mkdir -p "$dir"
      (cd "$dir" && XDG_RUNTIME_DIR="$work/weston-runtime" weston-screenshooter)
      mv "$dir"/*.png "$2" ;;
    *)
      import -window root "$2" ;;
  esac
}

# run_driver <display kind> <scheme> <scale>: one run, three screenshots.
run_driver() {
  local kind=$1 scheme=$2 scale=$3 runtime="$work/runtime"
  rm -rf "$runtime" && mkdir -p "$runtime" && chmod 700 "$runtime"
  local env=(env -u QT_QPA_PLATFORMTHEME -u GTK_THEME
             XDG_RUNTIME_DIR="$runtime" QT_SCALE_FACTOR="$scale")
  case "$kind" in
    wayland*) env+=(QT_QPA_PLATFORM=wayland) ;;
    *) env+=(QT_QPA_PLATFORM=xcb) ;;
  esac
  if [ "$scheme" = dark ]; then
    env+=(QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark)
  fi
  local line finished=no
  coproc DRIVER { "${env[@]}" "$driver" 2>"$work/driver.log"; }
  local driver_pid=$DRIVER_PID
  while read -r -t 30 line <&"${DRIVER[0]}"; do
    if [ "$line" = done ]; then
      echo >&"${DRIVER[1]}"
      finished=yes
      break
    fi
    local file="$out/$kind-$scheme-${scale}x-$line.png"
    shoot "$kind" "$file"
    if [ "$line" = about ]; then
      echo "  $file: $(zbarimg --quiet --raw "$file" 2>/dev/null || echo 'QR code NOT read')"
    else
      echo "  $file"
    fi
    echo >&"${DRIVER[1]}"
  done
  if [ $finished = no ]; then kill "$driver_pid" 2>/dev/null || true; fi
  if ! wait "$driver_pid" || [ $finished = no ]; then
    echo "screenshots: $kind $scheme ${scale}x failed; the driver said:" >&2
    cat "$work/driver.log" >&2
    return 1
  fi
}

# run_all <display kind> [SCALE FACTORS]
run_all() {
  local kind=$1 scales=${2:-1 1.5 2} scheme scale
  for scheme in light dark; do
    for scale in $scales; do
      run_driver "$kind" "$scheme" "$scale" || failed=$((failed + 1))
    done
  done
}

failed=0
echo "X11, Xvfb without a window manager:"
start_xvfb; run_all x11; stop_servers
echo "X11, Xvfb with openbox:"
start_xvfb; start_openbox; run_all x11-wm; stop_servers
echo "Wayland, headless weston:"
start_weston; run_all wayland; stop_servers
echo "Wayland, headless weston with an output scale of 2 (a 200 % screen):"
start_weston 2; run_all wayland-output2 1; stop_servers
echo "screenshots: $(ls "$out"/*.png | wc -l) pictures in $out"
if [ "$failed" -ne 0 ]; then
  echo "screenshots: $failed runs failed" >&2
  exit 1
fi
