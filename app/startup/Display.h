// Whether the display can be opened, found out before Qt tries: Qt's
// platform plugin aborts the process when it cannot connect, or when the
// platform named in QT_QPA_PLATFORM does not exist. Checking first lets
// the program say what could not be opened, in one line, and end cleanly.
//
// Each platform of the choice is tried in its order, as Qt would:
//   xcb          its plugin is installed and xcb_connect() to $DISPLAY works;
//   wayland...   its plugin is installed and the compositor's socket
//                ($WAYLAND_DISPLAY, relative to $XDG_RUNTIME_DIR unless
//                absolute; "wayland-0" when unset) accepts a connection, or
//                $WAYLAND_SOCKET hands one down;
//   any other    its plugin is installed (offscreen, minimal, vnc, ...).
// The probe costs one X connection set-up or one socket connect.
#pragma once

#include <memory>
#include <string>

#include "startup/PlatformChoice.h"

namespace platform {

struct DisplayProbe {
  // The first platform of the choice that can be opened, with its
  // arguments ("xcb", "offscreen:fontengine=freetype"); empty when none.
  std::string platform;
  // When none: the line to print, "voltessa: cannot start: ...\n".
  std::string failure;
  // The probe's X connection, to be dropped once Qt has its own: an X
  // server whose last client leaves resets itself (Xvfb, a bare Xorg), and
  // Qt connecting during that reset would fail and abort.
  std::shared_ptr<void> x_connection;
};

DisplayProbe ProbeDisplay(const PlatformChoice& choice);

}  // namespace platform
