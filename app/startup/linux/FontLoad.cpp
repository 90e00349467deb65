#include "startup/linux/FontLoad.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace startup::os {
namespace {

bool IsSet(const char* name) { return std::getenv(name) != nullptr; }

}  // namespace

bool ThemePluginCanLoad() {
  for (const char* name : {"QT_QPA_PLATFORMTHEME", "QT_PLUGIN_PATH", "SNAP", "XDG_CURRENT_DESKTOP",
                           "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "DESKTOP_SESSION"}) {
    if (IsSet(name)) return true;
  }
  return access("/.flatpak-info", F_OK) == 0;
}

QuietStart LookAtQtStart() {
  return {!IsSet("WAYLAND_SOCKET") && !IsSet("DESKTOP_STARTUP_ID") && !ThemePluginCanLoad()};
}

bool QuietStart::For(const std::string& platform) const {
  const std::string_view name = std::string_view(platform).substr(0, platform.find(':'));
  return environment && (name == "xcb" || name == "wayland");
}

// A failed load is Qt's to meet: it calls FcInit() again and handles the
// failure as it would have without us. So is a thread that cannot be made
// (a stack limit no thread's stack fits in, no memory): Qt then loads the
// fonts itself, when it asks for the first one.
void FontLoad::Start() {
  try {
    thread_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
  }
}

void FontLoad::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace startup::os
