#include "startup/Voltessa.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/Application.h"
#include "startup/Display.h"
#include "startup/FontConfigLoad.h"
#include "startup/InstanceLock.h"
#include "startup/PlatformChoice.h"
#include "startup/Prepare.h"
#include "startup/SessionEnvironment.h"

namespace {

// A launcher may start the program with standard input, output or error
// closed. The next file opened would then take that number: the lock file
// or the X connection would receive whatever is written to "standard
// error", and Qt's first warning would corrupt the X protocol stream.
// Returns false when /dev/null cannot be opened.
bool OpenStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is `fd` itself: the ones below are open.
    if (open("/dev/null", O_RDWR) != fd) return false;
  }
  return true;
}

}  // namespace

int RunVoltessa(int /*argc*/, char** argv) {
  if (!OpenStandardDescriptors()) return 1;

  // Taken before the display is looked at, so that a second copy ends at
  // once and shows nothing. The first copy holds the lock until the
  // process ends; the kernel then releases it. No lock at all is a fault
  // of the environment, which must not look like the second copy's
  // silent success.
  platform::InstanceLock lock =
      platform::CreateInstanceLock("Voltessa", platform::UserLockPlaces());
  if (!lock.Valid()) {
    std::fprintf(stderr, "voltessa: cannot start: %s\n", lock.Error().c_str());
    return 1;
  }
  if (lock.AlreadyExists()) {
    lock.Close();
    return 0;
  }

  const platform::PlatformChoice choice =
      platform::ChoosePlatform(platform::DisplayEnvironmentOfProcess());
  // The fonts load while Qt starts, in the session's environment: where it
  // needs no change, already while the display is probed, unless the probe
  // may fork a child to run Qt in (a platform of the user's choice), which
  // must not inherit a thread's half-taken locks.
  std::optional<startup::FontConfigLoad> fonts;
  if (!choice.from_user && platform::SessionEnvironment::Complete()) fonts.emplace();
  platform::DisplayProbe display = platform::ProbeDisplay(choice);
  if (display.platform.empty()) {
    std::fputs(display.failure.c_str(), stderr);
    return 1;
  }

  // The program reads no command line: Qt sees the program name and the
  // platform just probed, also when the user's QT_QPA_PLATFORM lists more
  // than one: Qt would take the first that loads, not the first that opens
  // (an argument, unlike the variable, does not reach a started browser).
  std::string platform = display.platform;
  char platform_option[] = "-platform";
  int qt_argc = 3;
  char* qt_argv[] = {argv[0], platform_option, platform.data(), nullptr};
  platform::SessionEnvironment session(lock.Directory());
  if (!fonts) fonts.emplace();
  TApplication app(qt_argc, qt_argv);
  display.x_connection.reset();  // Qt holds its own now
  fonts.reset();
  session.QtStarted();
  startup::PrepareApplication();
  startup::CreateMainWindow();
  Application->Run();
  return 0;
}
