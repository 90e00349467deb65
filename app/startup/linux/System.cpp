// The start on Linux: the resource limits, the standard descriptors, the
// instance lock, the session's environment, the platform's choice and
// probe, in the order startup/System.h calls them.
#include "startup/System.h"

#include <QCoreApplication>

#include <fcntl.h>

#include <cerrno>
#include <optional>

#include "startup/linux/Display.h"
#include "startup/linux/FontLoad.h"
#include "startup/linux/InstanceLock.h"
#include "startup/linux/PlatformChoice.h"
#include "startup/linux/ResourceLimits.h"
#include "startup/linux/SessionEnvironment.h"
#include "startup/linux/WebBrowser.h"

namespace startup {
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

struct System::State {
  os::InstanceLock lock;
  os::DisplayProbe display;
  std::optional<os::SessionEnvironment> session;
  bool quiet_start = false;  // Qt's start leaves the environment alone
  os::FontLoad fonts;
};

System::System() : state_(std::make_unique<State>()) {}
System::~System() = default;

std::optional<Stop> System::TakeInstanceLock() {
  // First, before a descriptor is opened or much is allocated.
  if (const std::string why = os::CheckResourceLimits(); !why.empty()) {
    return Stop{1, "voltessa: cannot start: " + why + "\n"};
  }
  if (!OpenStandardDescriptors()) return Stop{1, {}};
  // The first copy holds the lock until the process ends; the kernel then
  // releases it. No lock at all is a fault of the environment, which must
  // not look like the second copy's silent success.
  state_->lock = os::CreateInstanceLock("Voltessa", os::UserLockPlaces());
  if (!state_->lock.Valid()) {
    return Stop{1, "voltessa: cannot start: " + state_->lock.Error() + "\n"};
  }
  if (state_->lock.AlreadyExists()) {
    state_->lock.Close();
    return Stop{0, {}};
  }
  return std::nullopt;
}

std::optional<Stop> System::OpenDisplay(std::string* platform) {
  const os::DisplayEnvironment env = os::DisplayEnvironmentOfProcess();
  const os::PlatformChoice choice = os::ChoosePlatform(env);
  // Every change the start makes to the environment, made here, from one
  // look at the session, and from the same look whether Qt's start will
  // make any of its own (startup/linux/FontLoad.h). The program's one
  // other thread, the instance lock's acceptor, never reads the
  // environment; fontconfig loads on a thread of its own only beside a
  // start that changes nothing, and else on the main thread, as Qt asks
  // for the first font. So nothing reads the environment beside a change.
  const os::QuietStart quiet = os::LookAtQtStart();
  state_->session.emplace();
  state_->session->Apply(state_->lock.Directory());
  state_->display = os::ProbeDisplay(choice, env);
  if (state_->display.platform.empty()) return Stop{1, state_->display.failure};
  *platform = state_->display.platform;
  state_->quiet_start = quiet.For(*platform);
  return std::nullopt;
}

void System::ApplicationStarting() {
  if (state_->quiet_start) state_->fonts.Start();
}

void System::ApplicationStarted() {
  state_->fonts.Wait();  // before the environment changes again
  state_->display.x_connection.reset();  // Qt holds its own now
  state_->session->QtStarted();
  // Without a runtime directory, Qt's way to the browser would make one.
  if (!state_->session->HasRuntimeDirectory()) new os::WebBrowser(QCoreApplication::instance());
}

}  // namespace startup
