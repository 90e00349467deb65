// The operating system's part of the start: the seam between the portable
// sequence (startup/Voltessa.cpp) and one folder per system
// (startup/linux/, ...), of which the build compiles the one it targets.
// Each folder implements this class and nothing else the portable files
// see; none of them needs an #ifdef.
//
//   startup::System system;
//   if (auto stop = system.TakeInstanceLock()) return end(*stop);
//   std::string platform;
//   if (auto stop = system.OpenDisplay(&platform)) return end(*stop);
//   system.ApplicationStarting();
//   TApplication app(... "-platform", platform ...);
//   system.ApplicationStarted();
//
// The calls come once each, in that order, on the main thread. A system
// with nothing to do at a step returns at once (Windows: the mutex, then
// "windows" as the platform, nothing before or after the application).
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace startup {

// How a step ends the start: with `exit_code`, after writing `message`
// on standard error when it is not empty (one line, its names escaped).
struct Stop {
  int exit_code = 0;
  std::string message;
};

class System {
 public:
  System();
  ~System();
  System(const System&) = delete;
  System& operator=(const System&) = delete;

  // One copy per user: nothing when this copy holds the lock until the
  // process ends; a Stop with exit code 0 and no message for a second
  // copy; exit code 1 and the reason when no lock can be had, or when the
  // process's resource limits leave the program too little.
  std::optional<Stop> TakeInstanceLock();

  // Qt's platform for the application, chosen and found to open, with
  // its arguments ("xcb", "offscreen:fontengine=freetype"), in
  // *platform; otherwise a Stop with exit code 1 and the reason.
  std::optional<Stop> OpenDisplay(std::string* platform);

  // Just before the application object is made, and as soon as it is.
  void ApplicationStarting();
  void ApplicationStarted();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace startup
