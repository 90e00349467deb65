#include "platform/Display.h"

#include <cstdlib>

namespace platform {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

}  // namespace

bool DisplayExpected() {
  return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") ||
         IsSet("WAYLAND_DISPLAY");
}

}  // namespace platform
