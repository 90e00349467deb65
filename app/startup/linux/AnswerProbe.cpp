#include "startup/linux/AnswerProbe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/EscapedText.h"
#include "startup/linux/PlatformChoice.h"

namespace startup::os {
namespace {

using Clock = std::chrono::steady_clock;

std::string Seconds(std::chrono::milliseconds limit) {
  return std::to_string((limit.count() + 999) / 1000) + " s";
}

// Shared by the probe and its thread, which may outlive the probe.
struct XAttempt {
  std::mutex mutex;
  std::condition_variable done_changed;
  bool done = false;
  bool abandoned = false;
  xcb_connection_t* connection = nullptr;
  int screen = 0;  // the screen DISPLAY names: ":0.1" -> 1
};

void Disconnect(void* connection) { xcb_disconnect(static_cast<xcb_connection_t*>(connection)); }

// Waits for `fd` to be readable until `deadline`; false at the deadline.
bool Readable(int fd, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd entry{fd, POLLIN, 0};
    const int ready = poll(&entry, 1, static_cast<int>(left.count()));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return true;  // the read says why
  }
}

// Reads exactly `size` bytes; empty when done, otherwise why not.
std::string ReadAll(int fd, void* data, std::size_t size, Clock::time_point deadline) {
  auto* bytes = static_cast<unsigned char*>(data);
  while (size > 0) {
    if (!Readable(fd, deadline)) return "does not answer";
    const ssize_t got = recv(fd, bytes, size, MSG_DONTWAIT);
    if (got == 0) return "closed the connection";
    if (got < 0) {
      if (errno == EAGAIN || errno == EINTR) continue;
      return std::strerror(errno);
    }
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return {};
}

// The wire form: object id, then size << 16 | opcode, then arguments, in
// the host's byte order. Object 1 is wl_display.
constexpr std::uint32_t kDisplay = 1;
constexpr std::uint32_t kCallback = 2;  // the first id a client allocates
constexpr std::uint32_t kSync = 0;       // wl_display.sync(new_id)
constexpr std::uint32_t kError = 0;      // wl_display.error event
constexpr std::uint32_t kDeleteId = 1;   // wl_display.delete_id(id) event

std::string RoundTrip(int fd, Clock::time_point deadline) {
  const std::uint32_t sync[] = {kDisplay, 12u << 16 | kSync, kCallback};
  if (send(fd, sync, sizeof sync, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof sync)) {
    return errno == EAGAIN ? "does not answer" : std::strerror(errno);
  }
  // wl_callback.done comes first, then delete_id of the callback, which
  // ends the exchange. An error event is an answer too.
  for (;;) {
    std::uint32_t header[2];
    std::string failure = ReadAll(fd, header, sizeof header, deadline);
    if (!failure.empty()) return failure;
    const std::size_t size = header[1] >> 16;
    if (size < sizeof header || size > 4096 || size % 4 != 0) return "does not speak Wayland";
    std::uint32_t body[1024];
    failure = ReadAll(fd, body, size - sizeof header, deadline);
    if (!failure.empty()) return failure;
    const std::uint32_t opcode = header[1] & 0xFFFF;
    if (header[0] != kDisplay) continue;
    if (opcode == kError) return {};
    if (opcode == kDeleteId && size == 12 && body[0] == kCallback) return {};
  }
}

// Connects, and hands the connection over unless the attempt has been
// given up meanwhile.
void Connect(const std::shared_ptr<XAttempt>& attempt) {
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screen);
  const std::lock_guard<std::mutex> hold(attempt->mutex);
  if (attempt->abandoned) {
    xcb_disconnect(connection);
    return;
  }
  attempt->connection = connection;
  attempt->screen = screen;
  attempt->done = true;
  attempt->done_changed.notify_all();
}

}  // namespace

std::string OpenXWithin(std::chrono::milliseconds limit, std::shared_ptr<void>* keep) {
  const std::string display = Variable("DISPLAY");
  if (display.empty()) return "no X display (DISPLAY is not set)";
  auto attempt = std::make_shared<XAttempt>();
  // The connection is made on a thread, so that a display that never
  // answers is given up after `limit`; without a thread there is no
  // limit to keep, and the reason ends the start.
  std::thread connecting;
  try {
    connecting = std::thread(Connect, attempt);
  } catch (const std::system_error& e) {
    return "cannot probe the X display " + platform::Quoted(display) + ": no thread: " + e.code().message();
  }
  connecting.detach();
  std::unique_lock<std::mutex> hold(attempt->mutex);
  if (!attempt->done_changed.wait_for(hold, limit, [&] { return attempt->done; })) {
    attempt->abandoned = true;
    return "the X display " + platform::Quoted(display) + " does not answer (waited " + Seconds(limit) + ")";
  }
  if (const int error = xcb_connection_has_error(attempt->connection); error != 0) {
    xcb_disconnect(attempt->connection);
    // ":0.1" on a server of one screen: libxcb checks the number when
    // asked for it; Qt, which does not, would abort as it looks for it.
    if (error == XCB_CONN_CLOSED_INVALID_SCREEN) {
      return "the X display " + platform::Quoted(display) + " has no screen " +
             std::to_string(attempt->screen);
    }
    return "cannot open the X display " + platform::Quoted(display);
  }
  keep->reset(attempt->connection, Disconnect);
  return {};
}

std::string WaylandRoundTrip(int fd, const std::string& name, std::chrono::milliseconds limit) {
  const std::string failure = RoundTrip(fd, Clock::now() + limit);
  if (failure.empty()) return {};
  const std::string waited = failure == "does not answer" ? " (waited " + Seconds(limit) + ")" : "";
  return "the Wayland display " + platform::Quoted(name) + " " + failure + waited;
}

std::string ProbeWaylandSocket(const std::string& path, std::chrono::milliseconds limit) {
  const std::string failure = "cannot connect to the Wayland display " + platform::Quoted(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return failure + ": path too long";
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return failure + ": " + std::strerror(errno);
  // A listener whose queue is full would keep connect() waiting.
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(limit).count();
  const timeval timeout{static_cast<time_t>(micros / 1000000),
                        static_cast<suseconds_t>(micros % 1000000)};
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  std::string result;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    result = errno == EAGAIN || errno == EINPROGRESS
                 ? "the Wayland display " + platform::Quoted(path) + " does not answer (waited " +
                       Seconds(limit) + ")"
                 : failure;
  } else {
    result = WaylandRoundTrip(fd, path, limit);
  }
  close(fd);
  return result;
}

}  // namespace startup::os
