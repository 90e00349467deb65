// Watches the X display from outside the programs under test: every window
// mapped as a child of the root window is reported through MapNotify
// (SubstructureNotifyMask on the root), and matched to its process by the
// _NET_WM_PID property that Qt sets before it maps a window.
#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <chrono>

class MapWatch {
 public:
  MapWatch();  // connects to $DISPLAY; throws std::runtime_error on failure
  ~MapWatch();
  MapWatch(const MapWatch&) = delete;
  MapWatch& operator=(const MapWatch&) = delete;

  // Waits until `pid` maps a top-level window, or until it ends or the
  // timeout passes (then throws). `on_map` runs at once when the event is
  // read, before the window's owner is looked up, so that it samples the
  // process as close to the moment of mapping as possible; samples taken
  // for another process's window are dropped by calling it again.
  template <typename OnMap>
  void WaitForMap(pid_t pid, std::chrono::milliseconds timeout, OnMap on_map);

 private:
  xcb_window_t NextMappedWindow(pid_t pid,
                                std::chrono::steady_clock::time_point deadline);
  pid_t WindowPid(xcb_window_t window);

  xcb_connection_t* connection_ = nullptr;
  xcb_atom_t net_wm_pid_ = XCB_ATOM_NONE;
};

template <typename OnMap>
void MapWatch::WaitForMap(pid_t pid, std::chrono::milliseconds timeout,
                          OnMap on_map) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const xcb_window_t window = NextMappedWindow(pid, deadline);
    on_map();
    if (WindowPid(window) == pid) return;
  }
}
