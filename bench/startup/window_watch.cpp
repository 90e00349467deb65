/*
 * Times a program's startup from its X events. The constructor subscribes to map and damage events
 * on the root window before anything is awaited, so the object should exist before the program
 * under test starts. WaitForMap then yields the window, and FramesUntilSettled collects its
 * repaints. Both pull events through NextEvent, which keeps the current one in event_ until its
 * next call.
 */
#include "window_watch.h"

#include <poll.h>
#include <sys/wait.h>
#include <xcb/damage.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// xcb hands out replies allocated with malloc, so they are released with free, not delete.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> Own(T* reply) {
  return Reply<T>(reply, &std::free);
}

// A text cursor's blink repaints a sliver a few pixels wide; a change no
// larger than this does not keep the picture from counting as settled.
constexpr int kCursorArea = 5 * 40;

struct Rect {
  int x, y, width, height;
  // Edges are half-open: with x 100 and width 50, a change starting at 150 only touches the
  // rectangle and does not meet it.
  bool Meets(const xcb_rectangle_t& r) const {
    return r.x < x + width && x < r.x + r.width && r.y < y + height &&
           y < r.y + r.height;
  }
};

}  // namespace

WindowWatch::WindowWatch() {
  int screen_number = 0;
  connection_ = xcb_connect(nullptr, &screen_number);
  if (xcb_connection_has_error(connection_) != 0) {
    // A failed connection object still has to be released, and the destructor does not run when
    // the constructor throws.
    xcb_disconnect(connection_);
    throw std::runtime_error("cannot connect to the X display (is DISPLAY set?)");
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  // The screen number comes from the display name: ":0.1" gives 1, hence one step along the list.
  for (int i = 0; i < screen_number; ++i) xcb_screen_next(&screens);
  root_ = screens.data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);

  const char name[] = "_NET_WM_PID";
  auto atom = Own(xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name),
      nullptr));
  if (!atom) throw std::runtime_error("cannot intern _NET_WM_PID");
  net_wm_pid_ = atom->atom;

  const xcb_query_extension_reply_t* damage =
      xcb_get_extension_data(connection_, &xcb_damage_id);
  // The DAMAGE protocol wants the version negotiated before any other of its requests.
  auto version = Own(xcb_damage_query_version_reply(
      connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
  if (damage == nullptr || !damage->present || !version) {
    throw std::runtime_error("the X server has no DAMAGE extension");
  }
  damage_event_ = damage->first_event + XCB_DAMAGE_NOTIFY;
  // At the raw level each drawn rectangle is reported as it comes, so the damage never has to be
  // subtracted to get further events.
  xcb_damage_create(connection_, xcb_generate_id(connection_), root_,
                    XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  // Polling for events does not send buffered requests; without this the damage request could stay
  // in the client.
  xcb_flush(connection_);
}

WindowWatch::~WindowWatch() {
  std::free(event_);
  xcb_disconnect(connection_);
}

xcb_window_t WindowWatch::WaitForMap(pid_t pid, std::chrono::milliseconds timeout,
                                     const std::function<void()>& on_map) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (!NextEvent(pid, deadline)) {
      throw std::runtime_error("no window from process " + std::to_string(pid));
    }
    // The top bit only marks an event sent by another client, so it is masked off.
    if ((event_->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
    const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event_);
    // Menus, tooltips and the like bypass the window manager and do not count as the program's
    // window.
    if (map->override_redirect) continue;
    const xcb_window_t window = map->window;
    on_map();
    if (WindowPid(window) == pid) return window;
  }
}

std::vector<WindowWatch::Frame> WindowWatch::FramesUntilSettled(
    xcb_window_t window, std::chrono::milliseconds quiet,
    std::chrono::milliseconds limit) {
  auto geometry = Own(xcb_get_geometry_reply(
      connection_, xcb_get_geometry(connection_, window), nullptr));
  // A window manager may put the window inside a frame, which makes its own x and y relative to
  // that frame. Damage on the root is in root coordinates, so the corner is translated.
  auto origin = Own(xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0),
      nullptr));
  if (!geometry || !origin) throw std::runtime_error("the window went away");
  const Rect rect{origin->dst_x, origin->dst_y, geometry->width, geometry->height};

  std::vector<Frame> frames;
  const auto end = Clock::now() + limit;
  auto settled = Clock::now() + quiet;
  // The pid -1 turns off the check for an ended process.
  while (NextEvent(-1, std::min(settled, end))) {
    if (event_->response_type != damage_event_) continue;
    const auto* first = reinterpret_cast<xcb_damage_notify_event_t*>(event_);
    if (!rect.Meets(first->area)) continue;
    // One repaint arrives as several rectangles: take them all as one frame.
    const Clock::time_point shown = Clock::now();
    int area = first->area.width * first->area.height;
    while (auto more = Own(xcb_poll_for_event(connection_))) {
      if (more->response_type != damage_event_) continue;
      const auto* next = reinterpret_cast<xcb_damage_notify_event_t*>(more.get());
      if (rect.Meets(next->area)) area += next->area.width * next->area.height;
    }
    frames.push_back({shown, Pixels(window, rect.width, rect.height)});
    // Small repaints are still recorded but do not restart the quiet period. Areas add up over the
    // batch: one 2 by 20 change (40) leaves it running, two of 10 by 15 (300) exceed 200 and
    // restart it.
    if (area > kCursorArea) settled = Clock::now() + quiet;
  }
  return frames;
}

// Queued events are returned even after the deadline; false means the queue was empty and less
// than a millisecond was left.
bool WindowWatch::NextEvent(pid_t pid, Clock::time_point deadline) {
  for (;;) {
    std::free(event_);
    event_ = xcb_poll_for_event(connection_);
    if (event_ != nullptr) return true;
    if (xcb_connection_has_error(connection_) != 0) {
      throw std::runtime_error("lost the X display");
    }
    int status = 0;
    // This reaps the child, so its exit status cannot be collected again afterwards.
    if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
      throw std::runtime_error("process " + std::to_string(pid) +
                               " ended before it mapped a window");
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    // Wake up now and then to notice a process that ends without a window.
    pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(std::min<long>(left.count(), 50)));
  }
}

pid_t WindowWatch::WindowPid(xcb_window_t window) {
  auto reply = Own(xcb_get_property_reply(
      connection_,
      xcb_get_property(connection_, 0, window, net_wm_pid_, XCB_ATOM_CARDINAL, 0, 1),
      nullptr));
  // One 32-bit CARDINAL is 4 bytes. A window without the property gives length 0 and so -1, which
  // matches no real process.
  if (!reply || xcb_get_property_value_length(reply.get()) != 4) return -1;
  return static_cast<pid_t>(
      *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())));
}

std::vector<uint8_t> WindowWatch::Pixels(xcb_window_t window, int width, int height) {
  auto image = Own(xcb_get_image_reply(
      connection_,
      xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                    static_cast<uint16_t>(width), static_cast<uint16_t>(height),
                    ~0u),
      nullptr));
  // The frame is still kept when the image cannot be read, with an empty pixel vector.
  if (!image) return {};
  const uint8_t* data = xcb_get_image_data(image.get());
  return {data, data + xcb_get_image_data_length(image.get())};
}
