#include "startup/linux/PlatformChoice.h"

#include <cstdlib>

namespace startup::os {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

DisplayEnvironment DisplayEnvironmentOfProcess() {
  return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"),
          Variable("WAYLAND_DISPLAY"), Variable("WAYLAND_SOCKET"), Variable("XDG_RUNTIME_DIR")};
}

PlatformChoice ChoosePlatform(const DisplayEnvironment& env) {
  // Qt ignores an empty QT_QPA_PLATFORM, and so does the choice.
  if (!env.qpa_platform.empty()) return {env.qpa_platform, true};
  const bool x = !env.display.empty();
  const bool wayland = !env.wayland_display.empty() || !env.wayland_socket.empty();
  if (x && wayland) return {"xcb;wayland", false};
  if (x) return {"xcb", false};
  if (wayland) return {"wayland", false};
  return {};
}

}  // namespace startup::os
