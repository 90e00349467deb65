#include "startup/linux/FontConfigLoad.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace startup::os {
namespace {

// setenv() adds a variable it does not find at the end.
void PutLast(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return;
  const std::string kept = value;
  unsetenv(name);
  setenv(name, kept.c_str(), 1);
}

}  // namespace

// A failed load is Qt's to meet: it calls FcInit() again and handles the
// failure as it would have without us. So is a thread that cannot be made
// (a stack limit no thread's stack fits in, no memory): Qt then loads the
// fonts itself, after it has started.
FontConfigLoad::FontConfigLoad() {
  PutLast("DESKTOP_STARTUP_ID");
  try {
    thread_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
  }
}

FontConfigLoad::~FontConfigLoad() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace startup::os
