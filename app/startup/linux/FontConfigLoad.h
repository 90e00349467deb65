// Fontconfig's configuration and font list, loaded on a thread of their
// own while Qt starts. Loading them (about 30 million instructions: some
// fifty XML files, the cache of every font) is the largest single cost
// before the first frame, and Qt would do it only when the window asks
// for its first font, after it has started, one step after the other.
// Qt then finds them loaded: its own FcInit() returns at once.
//
//   std::optional<FontConfigLoad> fonts;
//   if (SessionEnvironment::Complete()) fonts.emplace();
//   ... probe the display ...
//   SessionEnvironment session(lock.Directory());
//   if (!fonts) fonts.emplace();
//   TApplication app(argc, argv);
//   fonts.reset();           // waits until the load is done
//   session.QtStarted();
#pragma once

#include <thread>

namespace startup::os {

// Fontconfig reads the environment as it loads, so the environment must
// not change meanwhile: the load starts where the session's environment
// needs no change or once it is set, and it has ended before that is
// undone. Qt 6.4, as it starts, changes the environment only to remove
// the launcher's DESKTOP_STARTUP_ID (X11's startup notification), and the
// C library removes a variable by moving those after it one place down,
// under the feet of a reader. So the variable is first put last, where
// its removal moves no other.
class FontConfigLoad {
 public:
  // Starts the load, where a thread can be made.
  FontConfigLoad();
  // Waits for it to end.
  ~FontConfigLoad();

  FontConfigLoad(const FontConfigLoad&) = delete;
  FontConfigLoad& operator=(const FontConfigLoad&) = delete;

 private:
  std::thread thread_;
};

}  // namespace startup::os
