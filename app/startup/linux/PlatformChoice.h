// Which of Qt's platform plugins the program runs on, decided from the
// environment before the application object exists.
//
// A QT_QPA_PLATFORM that the user set is always respected. Otherwise X is
// preferred wherever an X display is available, Wayland next: under GNOME
// or KDE on Wayland, Xwayland's DISPLAY stands beside WAYLAND_DISPLAY, and
// the window then has the title bar of every other X client instead of
// the one Qt 6.4 draws for itself on Wayland.
//
//   QT_QPA_PLATFORM=offscreen              -> "offscreen", the user's
//   DISPLAY=:0 WAYLAND_DISPLAY=wayland-0   -> "xcb;wayland"
//   DISPLAY=:0                             -> "xcb"
//   WAYLAND_DISPLAY=wayland-0              -> "wayland"
//   none of them                           -> "" (no display at all)
#pragma once

#include <string>

namespace startup::os {

// The variables the choice depends on; an empty text stands for unset.
struct DisplayEnvironment {
  std::string qpa_platform;     // QT_QPA_PLATFORM
  std::string display;          // DISPLAY
  std::string wayland_display;  // WAYLAND_DISPLAY
  std::string wayland_socket;   // WAYLAND_SOCKET, a connection handed down
  std::string runtime_dir;      // XDG_RUNTIME_DIR, where WAYLAND_DISPLAY is
};

DisplayEnvironment DisplayEnvironmentOfProcess();

// The value of an environment variable; "" when it is unset.
std::string Variable(const char* name);

struct PlatformChoice {
  // Platforms to try in this order, in QT_QPA_PLATFORM's form: names
  // separated by ';', each with optional ":arguments".
  std::string platforms;
  // The list is the user's QT_QPA_PLATFORM rather than the program's.
  bool from_user = false;
};

PlatformChoice ChoosePlatform(const DisplayEnvironment& env);

}  // namespace startup::os
