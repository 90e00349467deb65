// Fontconfig's configuration and font list, loaded on a thread of their
// own while Qt starts. Loading them (about 30 million instructions: some
// fifty XML files, the cache of every font) is the largest single cost
// before the first frame, and Qt would do it only when the window asks
// for its first font, after it has started, one step after the other.
// Qt then finds them loaded: its own FcInit() returns at once.
//
//   platform::SessionEnvironment session(lock.Directory());
//   std::optional<startup::FontConfigLoad> fonts;
//   if (startup::FontConfigLoad::MayRunWhileQtStarts()) fonts.emplace();
//   TApplication app(argc, argv);
//   fonts.reset();       // waits until the load is done
//   session.QtStarted();
#pragma once

#include <thread>

namespace startup {

class FontConfigLoad {
 public:
  // Starts the load, where a thread can be made.
  FontConfigLoad();
  // Waits for it to end.
  ~FontConfigLoad();

  FontConfigLoad(const FontConfigLoad&) = delete;
  FontConfigLoad& operator=(const FontConfigLoad&) = delete;

  // Fontconfig reads the environment as it loads, which must not change
  // meanwhile. Qt 6.4, as it starts, changes it only to remove the
  // launcher's DESKTOP_STARTUP_ID; where that is set, Qt loads the fonts
  // itself, as it always did.
  static bool MayRunWhileQtStarts();

 private:
  std::thread thread_;
};

}  // namespace startup
