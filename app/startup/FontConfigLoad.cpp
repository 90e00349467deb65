#include "startup/FontConfigLoad.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace startup {

// A failed load is Qt's to meet: it calls FcInit() again and handles the
// failure as it would have without us.
FontConfigLoad::FontConfigLoad() : thread_([] { FcInit(); }) {}

FontConfigLoad::~FontConfigLoad() { thread_.join(); }

bool FontConfigLoad::MayRunWhileQtStarts() {
  return std::getenv("DESKTOP_STARTUP_ID") == nullptr;
}

}  // namespace startup
