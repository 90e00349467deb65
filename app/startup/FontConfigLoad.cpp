#include "startup/FontConfigLoad.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <system_error>

namespace startup {

// A failed load is Qt's to meet: it calls FcInit() again and handles the
// failure as it would have without us. So is a thread that cannot be made
// (a stack limit no thread's stack fits in, no memory): Qt then loads the
// fonts itself, after it has started.
FontConfigLoad::FontConfigLoad() {
  try {
    thread_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
  }
}

FontConfigLoad::~FontConfigLoad() {
  if (thread_.joinable()) thread_.join();
}

bool FontConfigLoad::MayRunWhileQtStarts() {
  return std::getenv("DESKTOP_STARTUP_ID") == nullptr;
}

}  // namespace startup
