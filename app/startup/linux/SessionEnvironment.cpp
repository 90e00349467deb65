#include "startup/linux/SessionEnvironment.h"

#include <sys/stat.h>

#include <cstdlib>

#include "startup/linux/PlatformChoice.h"

namespace startup::os {
namespace {

// Where libdbus looks for the session bus when no address is given.
bool SessionBusReachable() {
  if (!Variable("DBUS_SESSION_BUS_ADDRESS").empty()) return true;
  const std::string runtime = Variable("XDG_RUNTIME_DIR");
  struct stat st;
  return !runtime.empty() && stat((runtime + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

SessionEnvironment::SessionEnvironment()
    : bus_reachable_(SessionBusReachable()), runtime_dir_(!Variable("XDG_RUNTIME_DIR").empty()) {}

void SessionEnvironment::Apply(const std::string& private_directory) {
  if (!bus_reachable_) setenv("DBUS_SESSION_BUS_ADDRESS", kNoBusAddress, 1);
  if (!runtime_dir_ && !private_directory.empty()) {
    setenv("XDG_RUNTIME_DIR", private_directory.c_str(), 1);
    runtime_dir_set_ = true;
  }
}

void SessionEnvironment::QtStarted() {
  if (runtime_dir_set_) unsetenv("XDG_RUNTIME_DIR");
  runtime_dir_set_ = false;
}

}  // namespace startup::os
