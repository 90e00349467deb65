/*
 * Listens for windows mapped under the X root and finds the process that owns each. The
 * constructor subscribes first, so a MapWatch must exist before the program it is to observe
 * starts. WaitForMap then alternates NextMappedWindow, the caller's callback and WindowPid until
 * the process matches.
 */
#include "map_watch.h"

#include <poll.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// XCB allocates replies and events with malloc and leaves freeing to the caller; a null reply
// stays null and tests false.
template <typename T>
Reply<T> Own(T* reply) {
  return Reply<T>(reply, &std::free);
}

}  // namespace

MapWatch::MapWatch() {
  int screen_number = 0;
  connection_ = xcb_connect(nullptr, &screen_number);
  if (xcb_connection_has_error(connection_) != 0) {
    // A failed connection must be released too, and the destructor does not run when the
    // constructor throws.
    xcb_disconnect(connection_);
    throw std::runtime_error("cannot connect to the X display (is DISPLAY set?)");
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; i < screen_number; ++i) xcb_screen_next(&screens);
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  // Only queued here; waiting for the atom reply below flushes it, so the subscription is in force
  // when the constructor returns.
  xcb_change_window_attributes(connection_, screens.data->root,
                               XCB_CW_EVENT_MASK, &mask);

  const char name[] = "_NET_WM_PID";
  auto atom = Own(xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name),
      nullptr));
  if (!atom) throw std::runtime_error("cannot intern _NET_WM_PID");
  net_wm_pid_ = atom->atom;
}

MapWatch::~MapWatch() { xcb_disconnect(connection_); }

xcb_window_t MapWatch::NextMappedWindow(
    pid_t pid, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    // Empties XCB's queue before sleeping, because poll sees only the socket and not events
    // already read from it.
    while (auto event = Own(xcb_poll_for_event(connection_))) {
      // The top bit marks events sent by another client and is masked off.
      if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
      const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
      if (!map->override_redirect) return map->window;
    }
    if (xcb_connection_has_error(connection_) != 0) {
      throw std::runtime_error("lost the X display");
    }
    int status = 0;
    // WNOHANG returns 0 while the process runs; pid must be a child of this one.
    if (waitpid(pid, &status, WNOHANG) == pid) {
      throw std::runtime_error("process " + std::to_string(pid) +
                               " ended before it mapped a window");
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      throw std::runtime_error("no window from process " + std::to_string(pid));
    }
    // Wake up now and then to notice a process that ends without a window.
    pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(std::min<long>(left.count(), 50)));
  }
}

pid_t MapWatch::WindowPid(xcb_window_t window) {
  auto reply = Own(xcb_get_property_reply(
      connection_,
      xcb_get_property(connection_, 0, window, net_wm_pid_, XCB_ATOM_CARDINAL, 0, 1),
      nullptr));
  // A window without the property gives length 0 and thus -1, which matches no started process, so
  // WaitForMap goes on waiting.
  if (!reply || xcb_get_property_value_length(reply.get()) != 4) return -1;
  return static_cast<pid_t>(
      *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())));
}
