// Watches the X display from outside the programs under test. Every window
// mapped as a child of the root window is reported through MapNotify
// (SubstructureNotifyMask on the root) and matched to its process by the
// _NET_WM_PID property that Qt sets before it maps a window. Every change
// of the screen's pixels is reported through the DAMAGE extension on the
// root window, which also sees what is drawn into its children: each change
// that touches the watched window's rectangle is a frame, whose pixels are
// read back at once so that the first complete one can be found later.
#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

class WindowWatch {
 public:
  using Clock = std::chrono::steady_clock;

  struct Frame {
    Clock::time_point shown;      // when its first damage event was read
    std::vector<uint8_t> pixels;  // the window's picture just after it
  };

  WindowWatch();  // connects to $DISPLAY; throws std::runtime_error on failure
  ~WindowWatch();
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;

  // Waits until `pid` maps a top-level window, or until it ends or the
  // timeout passes (then throws). `on_map` runs at once when the event is
  // read, before the window's owner is looked up, so that it samples the
  // process as close to the moment of mapping as possible; samples taken
  // for another process's window are dropped by calling it again.
  xcb_window_t WaitForMap(pid_t pid, std::chrono::milliseconds timeout,
                          const std::function<void()>& on_map);

  // The frames of `window` from its mapping until its picture has settled:
  // until `quiet` passes with no change larger than a blinking text cursor,
  // or `limit` passes in all.
  std::vector<Frame> FramesUntilSettled(xcb_window_t window,
                                        std::chrono::milliseconds quiet,
                                        std::chrono::milliseconds limit);

 private:
  bool NextEvent(pid_t pid, Clock::time_point deadline);
  pid_t WindowPid(xcb_window_t window);
  std::vector<uint8_t> Pixels(xcb_window_t window, int width, int height);

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  xcb_atom_t net_wm_pid_ = XCB_ATOM_NONE;
  uint8_t damage_event_ = 0;
  xcb_generic_event_t* event_ = nullptr;  // the last one NextEvent read
};
