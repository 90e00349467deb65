// Whether the program can expect a display before Qt tries to open one.
// Qt aborts when its platform plugin cannot connect; checking first lets
// the program say why in one line and end cleanly instead.
#pragma once

namespace platform {

// True when QT_QPA_PLATFORM chooses a platform explicitly (the chooser
// knows best), or when DISPLAY or WAYLAND_DISPLAY names a display.
bool DisplayExpected();

// The line printed to standard error when no display is expected.
inline constexpr char kNoDisplayMessage[] =
    "voltessa: cannot start: no display (neither DISPLAY nor "
    "WAYLAND_DISPLAY is set)\n";

}  // namespace platform
