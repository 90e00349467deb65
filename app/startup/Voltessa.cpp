#include "startup/Voltessa.h"

#include <cstdio>
#include <string>

#include "startup/Prepare.h"
#include "startup/System.h"
#include "widgets/Application.h"

namespace startup {
namespace {

int End(const Stop& stop) {
  if (!stop.message.empty()) std::fputs(stop.message.c_str(), stderr);
  return stop.exit_code;
}

}  // namespace

// The one sequence of every system; what differs between them is
// behind System (startup/System.h).
int RunVoltessa(int /*argc*/, char** argv) {
  System system;
  // Before the display is looked at, so that a second copy ends at once
  // and shows nothing.
  if (auto stop = system.TakeInstanceLock()) return End(*stop);
  std::string platform;
  if (auto stop = system.OpenDisplay(&platform)) return End(*stop);

  // The program reads no command line: Qt sees the program name and the
  // platform just found to open, also when the user named more than one
  // (Qt would take the first that loads, not the first that opens).
  char platform_option[] = "-platform";
  int qt_argc = 3;
  char* qt_argv[] = {argv[0], platform_option, platform.data(), nullptr};
  system.ApplicationStarting();
  TApplication app(qt_argc, qt_argv);
  system.ApplicationStarted();
  PrepareApplication();
  CreateMainWindow();
  Application->Run();
  return 0;
}

}  // namespace startup
