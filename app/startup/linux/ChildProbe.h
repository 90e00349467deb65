// Probes made in a child process, where a failure cannot harm the program:
// Qt ends the process with abort() when a platform that needs a device or
// a service of the system (linuxfb, eglfs, vnc, ...) cannot be opened, and
// libxcb writes the X server's refusal straight to standard error. The
// child holds no descriptor of the parent's (the instance lock's file and
// socket among them: the lock is free the moment the parent ends), is
// killed when the parent ends, and is killed at the time limit; what it
// wrote on standard error stays in the parent.
//
//   OpenInChild("offscreen", 5s)   -> ""
//   OpenInChild("linuxfb", 5s)     -> "the Qt platform \"linuxfb\" cannot be
//                                      opened: it has no screen"
// The cost is one fork and what the child does; the platform probe is
// made only for platforms that can fail that way.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace startup::os {

struct ChildRun {
  bool ended = false;  // by itself, before the limit
  int status = 0;      // its wait status, when it ended
  std::string said;    // what it wrote on standard error (up to 4 KiB)
  std::string cannot;  // why no child could be made; empty when one ran
};

// Runs `body`, which must end with _exit(), in a child whose descriptors
// are standard input and output (/dev/null), standard error (a pipe to
// the parent) and, when `link` is not -1, `link` as descriptor 3.
// The parent's copy of `link` is closed as the child starts. Waits for the
// child until `limit`, then kills it.
ChildRun RunInChild(const std::function<void()>& body, int link,
                    std::chrono::milliseconds limit);

// Whether Qt opens the platform `entry` (with its arguments, as in
// QT_QPA_PLATFORM): a QGuiApplication on it in a child.
std::string OpenInChild(const std::string& entry, std::chrono::milliseconds limit);

}  // namespace startup::os
