// What the program does where the session lacks a D-Bus session bus or a
// runtime directory (ssh -X, startx, su): it leaves nothing behind.
//
//   No session bus: neither DBUS_SESSION_BUS_ADDRESS nor a socket
//   $XDG_RUNTIME_DIR/bus. libdbus would then "autolaunch" one, starting
//   dbus-launch and a dbus-daemon that outlive the program and write
//   ~/.dbus/session-bus and /tmp/dbus-*; on that bus, accessibility and
//   settings services would start in turn (at-spi-bus-launcher, dconf).
//   DBUS_SESSION_BUS_ADDRESS is set to an address that names no bus, for
//   the program's whole life: Qt then works without a bus, as it does when
//   a bus cannot be reached. Programs started from the window (the web
//   browser) inherit it. A real bus, and accessibility on it, is untouched.
//
//   No XDG_RUNTIME_DIR: Qt would make $TMPDIR/runtime-<user> and warn. While
//   Qt starts, the variable names the directory of the instance lock
//   instead, which is the user's own with mode 0700 as Qt requires; then it
//   is unset again, so that nothing started later sees it.
//
// The session is looked at once, as the object is made, and both changes
// are made from that one look: no second look at the bus's socket can
// disagree with the first. The environment changes only in Apply() and
// QtStarted(), which the start calls where no other thread reads it
// (startup/linux/System.cpp).
//
//   SessionEnvironment session;          // looks
//   session.Apply(lock.Directory());     // sets
//   TApplication app(...);
//   session.QtStarted();                 // unsets XDG_RUNTIME_DIR again
#pragma once

#include <string>

namespace startup::os {

// The address set when there is no bus: a transport libdbus does not know,
// so that every connection fails at once, without starting anything.
inline constexpr char kNoBusAddress[] = "disabled:";

class SessionEnvironment {
 public:
  SessionEnvironment();
  void Apply(const std::string& private_directory);
  void QtStarted();
  // Whether the session itself has XDG_RUNTIME_DIR (as first looked at).
  bool HasRuntimeDirectory() const { return runtime_dir_; }

 private:
  bool bus_reachable_ = false;
  bool runtime_dir_ = false;
  bool runtime_dir_set_ = false;
};

}  // namespace startup::os
