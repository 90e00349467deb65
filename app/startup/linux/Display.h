// Whether the display can be opened, found out before Qt tries: Qt's
// platform plugin aborts the process when it cannot connect, or when the
// platform named in QT_QPA_PLATFORM does not exist. Checking first lets
// the program say what could not be opened, in one line, and end cleanly.
//
// Each platform of the choice is tried in its order, as Qt would:
//   xcb          its plugin is installed and the X server of $DISPLAY
//                answers the connection set-up;
//   wayland...   its plugin is installed and the compositor answers a
//                round trip, on its socket ($WAYLAND_DISPLAY, relative to
//                $XDG_RUNTIME_DIR unless absolute; "wayland-0" when unset)
//                or on the open socket that $WAYLAND_SOCKET hands down;
//   offscreen,
//   minimal      its plugin is installed: they need nothing else;
//   any other    Qt opens it in a child process (linuxfb, eglfs, vnc...),
//                see startup/linux/ChildProbe.h.
// A server gets `limit` to answer (startup/linux/AnswerProbe.h). The probe costs
// one X connection set-up or one Wayland round trip. Names from the
// environment are shown escaped (platform/EscapedText.h).
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "startup/linux/PlatformChoice.h"

namespace startup::os {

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

// A few seconds: a display on this machine answers in milliseconds, one
// across a slow network in well under a second.
inline constexpr std::chrono::milliseconds kDisplayAnswerLimit{5000};

// `env` is the environment the choice was made from: the session's own,
// before the start changed it (startup/linux/SessionEnvironment.h).
DisplayProbe ProbeDisplay(const PlatformChoice& choice, const DisplayEnvironment& env,
                          std::chrono::milliseconds limit = kDisplayAnswerLimit);

}  // namespace startup::os
