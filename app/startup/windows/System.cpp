// The start on Windows: binary standard streams and the session's mutex,
// then the desktop's check, in the order startup/System.h calls them.
// There is no display to probe and no fontconfig to load (Qt's windows
// platform asks the system), and Qt reads the wide command line itself.
#include "startup/System.h"

#include <optional>

#include "startup/windows/WindowsSession.h"

namespace startup {

struct System::State {
  std::optional<windows::SessionMutex> copy;
};

System::System() : state_(std::make_unique<State>()) {}
System::~System() = default;

std::optional<Stop> System::TakeInstanceLock() {
  windows::UseBinaryStreams();
  // Before anything is shown: a second copy ends at once, silently, and
  // the first is neither raised nor told. The name is the program's title
  // in the session's namespace ("Local\", where a bare "Voltessa" goes
  // too). No mutex at all is a fault of the environment, which must not
  // look like the second copy's success.
  state_->copy.emplace(L"Local\\Voltessa");
  if (!state_->copy->Valid()) {
    return Stop{1, "voltessa: cannot start: " + state_->copy->Error() + "\n"};
  }
  if (state_->copy->AlreadyExists()) return Stop{0, {}};
  return std::nullopt;
}

std::optional<Stop> System::OpenDisplay(std::string* platform) {
  if (const std::string problem = windows::DesktopProblem(); !problem.empty()) {
    return Stop{1, "voltessa: cannot start: " + problem + "\n"};
  }
  // Text through Qt's own FreeType engine rather than the system's: the
  // windows draw 宋体 unsmoothed at 12 pixels, from the face's hand-tuned
  // bitmaps, as on Linux (look/LookKeeper.cpp). Under wine the system's
  // engines (GDI, DirectWrite) lose the top and bottom rows of unsmoothed
  // Latin glyphs ("1000" reads "IUUU", "：" and "." vanish), and smoothed
  // they draw the face's thin strokes pale grey, as if disabled.
  *platform = "windows:fontengine=freetype";
  return std::nullopt;
}

void System::ApplicationStarting() {}
void System::ApplicationStarted() {}

}  // namespace startup
