# Sourced by the tests that run the program in a desktop session of their
# own (orca_test.sh, input_method_test.sh): a private home and runtime
# directory, an Xvfb on a free display, the program's window found.

# Exits 77 (skipped), after one line, unless each TOOL is on the PATH (as
# are Xvfb, xdotool and dbus-run-session, which every session needs).
session_needs() {
  local tool
  for tool in Xvfb xdotool dbus-run-session "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: needs $tool"; exit 77; }
  done
}

# Makes a new directory $work the session's home and runtime directory,
# with a lock place of its own, removed on exit with the session's
# processes, and starts Xvfb (DISPLAY is set). Exits 77 without it.
session_start() {
  local number
  work=$(mktemp -d)
  trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
  mkdir -p "$work"/{home/.config,run,lock}
  chmod 700 "$work/run"
  export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config \
    XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache \
    GSETTINGS_BACKEND=memory LANG=C.UTF-8 LC_ALL=C.UTF-8
  unset LANGUAGE DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
  mkfifo "$work/displayfd"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" \
    >"$work/xvfb.log" 2>&1 &
  read -r -t 10 number <"$work/displayfd" || { echo "SKIP: Xvfb did not start"; exit 77; }
  export DISPLAY=:$number
}

# Prints the id of the program's main window once it is mapped.
session_window() {
  local window
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Voltessa' 2>/dev/null | head -1)
    [ -n "$window" ] && { echo "$window"; return 0; }
    sleep 0.1
  done
  echo "FAIL: the program showed no window" >&2
  return 1
}
