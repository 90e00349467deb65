#include "startup/linux/InstanceSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <system_error>

namespace startup::os {
namespace {

// "\0name", and the length of the address that holds it.
socklen_t AbstractAddress(const std::string& name, sockaddr_un* address) {
  *address = {};
  address->sun_family = AF_UNIX;
  const std::size_t length = std::min(name.size(), sizeof address->sun_path - 1);
  std::memcpy(address->sun_path + 1, name.data(), length);
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

int NewSocket() { return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0); }

// Who listens on the name: ours, not ours, or nobody (the name was just
// released, or its holder has bound it and not yet listened).
enum class Listener { kOurs, kNotOurs, kNobody };

Listener ListenerOf(const sockaddr_un& address, socklen_t size) {
  const int fd = NewSocket();
  if (fd < 0) return Listener::kNotOurs;
  Listener who = Listener::kNobody;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0) {
    ucred peer{};
    socklen_t peer_size = sizeof peer;
    who = getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &peer_size) == 0 && peer.uid == getuid()
              ? Listener::kOurs
              : Listener::kNotOurs;
  } else if (errno == EAGAIN) {
    who = Listener::kNotOurs;  // a queue that nobody empties: not one of ours
  }
  close(fd);
  return who;
}

// A connection that cannot be accepted for want of a descriptor (the
// process at its limit, or the system at its own) stays queued and keeps
// the listener readable: it is taken with the descriptor kept in reserve,
// given up for the moment, and closed. False where that did not work.
bool DropWithSpare(int listener, int* spare) {
  if (*spare < 0) return false;
  close(*spare);
  const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  if (connection >= 0) close(connection);
  *spare = open("/dev/null", O_RDONLY | O_CLOEXEC);
  return connection >= 0;
}

// Accepts and closes every connection until `stop` is written. An error
// that another attempt at once would meet again (no descriptor, no
// memory) is waited out, the pause doubling up to a second, so that the
// thread never spins on a connection it cannot take.
void AcceptUntilStopped(int listener, int stop, int spare) {
  constexpr int kFirstPauseMs = 10;
  constexpr int kLongestPauseMs = 1000;
  int pause_ms = kFirstPauseMs;
  pollfd waits[] = {{listener, POLLIN, 0}, {stop, POLLIN, 0}};
  for (;;) {
    if (poll(waits, 2, -1) < 0 && errno != EINTR) break;
    if (waits[1].revents != 0) break;
    if (waits[0].revents == 0) continue;
    const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection >= 0) {
      close(connection);
      pause_ms = kFirstPauseMs;
      continue;
    }
    if (errno == EAGAIN || errno == EINTR || errno == ECONNABORTED) continue;
    if ((errno == EMFILE || errno == ENFILE) && DropWithSpare(listener, &spare)) continue;
    pollfd stopped{stop, POLLIN, 0};
    if (poll(&stopped, 1, pause_ms) > 0) break;
    pause_ms = std::min(2 * pause_ms, kLongestPauseMs);
  }
  if (spare >= 0) close(spare);
}

}  // namespace

SocketClaim InstanceSocket::Claim(const std::string& name) {
  sockaddr_un address;
  const socklen_t size = AbstractAddress(name, &address);
  // A starting copy binds, then listens: a few short waits cover a name
  // seen in between, or one released just now.
  for (int attempt = 0; attempt < 50; ++attempt) {
    const int fd = NewSocket();
    if (fd < 0) {
      error_ = std::string("no socket: ") + std::strerror(errno);
      return SocketClaim::kFailed;
    }
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0) {
      if (listen(fd, 64) != 0) {
        error_ = std::string("no socket: ") + std::strerror(errno);
        close(fd);
        return SocketClaim::kFailed;
      }
      listener_ = fd;
      stop_ = eventfd(0, EFD_CLOEXEC);
      if (stop_ < 0) {
        error_ = std::string("no eventfd: ") + std::strerror(errno);
        return SocketClaim::kFailed;
      }
      // Kept in reserve from now, while descriptors are to be had; the
      // thread closes it as it ends.
      const int spare = open("/dev/null", O_RDONLY | O_CLOEXEC);
      // No thread (a stack limit no thread's stack fits in, no memory):
      // a reason, not an abort. The destructor closes both descriptors.
      try {
        acceptor_ = std::thread(AcceptUntilStopped, listener_, stop_, spare);
      } catch (const std::system_error& e) {
        if (spare >= 0) close(spare);
        error_ = std::string("no thread: ") + e.code().message();
        return SocketClaim::kFailed;
      }
      return SocketClaim::kClaimed;
    }
    const int bind_errno = errno;
    close(fd);
    if (bind_errno != EADDRINUSE) {
      error_ = std::string("no socket: ") + std::strerror(bind_errno);
      return SocketClaim::kFailed;
    }
    const Listener who = ListenerOf(address, size);
    if (who == Listener::kOurs) return SocketClaim::kOurs;
    if (who == Listener::kNotOurs) return SocketClaim::kNotOurs;
    usleep(2000);
  }
  return SocketClaim::kNotOurs;  // bound, never listening: a squatter's
}

InstanceSocket::~InstanceSocket() {
  if (acceptor_.joinable()) {
    const eventfd_t one = 1;
    [[maybe_unused]] const ssize_t ignored = write(stop_, &one, sizeof one);
    acceptor_.join();
  }
  if (stop_ >= 0) close(stop_);
  if (listener_ >= 0) close(listener_);
}

}  // namespace startup::os
