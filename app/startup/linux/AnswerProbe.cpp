#include "startup/linux/AnswerProbe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/EscapedText.h"
#include "startup/linux/ChildProbe.h"
#include "startup/linux/PlatformChoice.h"

namespace startup::os {
namespace {

using Clock = std::chrono::steady_clock;

// What the X probe's child sends back: the connection's error (0 for
// none) and errno as xcb_connect() left it, with the connection's socket
// when there is one, so that the parent holds the connection.
struct XAnswer {
  int error = -1;
  int saved_errno = 0;
  int screen = 0;  // the screen DISPLAY names: ":0.1" -> 1
};

[[noreturn]] void ConnectAndSend() {
  // Asked for the screen number, libxcb also checks that the server has
  // that screen; Qt, which does not, would abort as it looks for it.
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screen);
  XAnswer answer;
  answer.saved_errno = errno;
  answer.screen = screen;
  answer.error = xcb_connection_has_error(connection);
  iovec data{&answer, sizeof answer};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  if (answer.error == 0) {
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* rights = CMSG_FIRSTHDR(&message);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof(int));
    const int fd = xcb_get_file_descriptor(connection);
    std::memcpy(CMSG_DATA(rights), &fd, sizeof fd);
  }
  [[maybe_unused]] const ssize_t sent = sendmsg(3, &message, MSG_NOSIGNAL);
  _exit(0);
}

// The answer and the socket that came with it (-1 for none).
XAnswer ReceiveAnswer(int link, int* fd) {
  XAnswer answer;
  iovec data{&answer, sizeof answer};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  if (recvmsg(link, &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC) != static_cast<ssize_t>(sizeof answer)) {
    return {};
  }
  for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
    if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS) std::memcpy(fd, CMSG_DATA(c), sizeof *fd);
  }
  return answer;
}

// Why the connection failed: the server's own words where it refused
// (libxcb writes them to standard error: "Authorization required, but no
// authorization protocol specified"), otherwise what libxcb and the
// socket said.
std::string XReason(const XAnswer& answer, std::string_view said) {
  while (!said.empty() && (said.back() == '\n' || said.back() == ' ')) said.remove_suffix(1);
  if (!said.empty()) return platform::Escaped(said);
  switch (answer.error) {
    case XCB_CONN_CLOSED_PARSE_ERR:
      return "DISPLAY names no display";
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
      return "no memory";
    default:
      return answer.saved_errno != 0 ? std::strerror(answer.saved_errno) : "the connection failed";
  }
}

void CloseConnection(void* fd) {
  close(*static_cast<int*>(fd));
  delete static_cast<int*>(fd);
}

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

}  // namespace

// Rounded up: a limit of 1.5 s is not said to be 1 s.
std::string Seconds(std::chrono::milliseconds limit) {
  return std::to_string((limit.count() + 999) / 1000) + " s";
}

std::string OpenXWithin(std::chrono::milliseconds limit, std::shared_ptr<void>* keep) {
  const std::string display = Variable("DISPLAY");
  if (display.empty()) return "no X display (DISPLAY is not set)";
  const std::string name = platform::Quoted(display);
  int link[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, link) != 0) {
    return "cannot probe the X display " + name + ": " + std::strerror(errno);
  }
  const ChildRun run = RunInChild(ConnectAndSend, link[1], limit);
  int fd = -1;
  const XAnswer answer = run.ended ? ReceiveAnswer(link[0], &fd) : XAnswer{};
  close(link[0]);
  if (!run.cannot.empty()) return "cannot probe the X display " + name + ": " + run.cannot;
  if (!run.ended) return "the X display " + name + " does not answer (waited " + Seconds(limit) + ")";
  if (answer.error == 0 && fd >= 0) {
    keep->reset(new int(fd), CloseConnection);
    return {};
  }
  if (fd >= 0) close(fd);
  if (answer.error == XCB_CONN_CLOSED_INVALID_SCREEN) {
    return "the X display " + name + " has no screen " + std::to_string(answer.screen);
  }
  return "cannot open the X display " + name + ": " + XReason(answer, run.said);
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
                 : failure + ": " + std::strerror(errno);
  } else {
    result = WaylandRoundTrip(fd, path, limit);
  }
  close(fd);
  return result;
}

}  // namespace startup::os
