// The second key of the instance lock: a listening socket in the abstract
// namespace of unix sockets, "\0<name>". It belongs to no directory, so it
// stays while the lock file's directory is removed, replaced, opened to
// others or made anew; the kernel takes it away when the process ends,
// however it ends.
//
// The namespace has no permissions: another user may bind the name first.
// So a name that is taken counts only when the listener is of this user,
// as SO_PEERCRED of a connection to it says; a name taken otherwise is
// passed over, and the lock file alone decides (startup/linux/InstanceLock.h).
//
//   InstanceSocket socket;
//   switch (socket.Claim("voltessa/1000/Voltessa")) {
//     case SocketClaim::kClaimed:    // ours until `socket` is destroyed
//     case SocketClaim::kOurs:       // another process of this user has it
//     case SocketClaim::kNotOurs:    // another user's, or unreachable
//     case SocketClaim::kFailed:     // no socket at all: Error() says why
//   }
//
// While claimed, a thread accepts and closes the connections that later
// starts make to read the credentials, so that they never fill the queue;
// also at the descriptor limit (with one kept in reserve), and without
// spinning on an error it cannot get past.
#pragma once

#include <string>
#include <thread>

namespace startup::os {

enum class SocketClaim { kClaimed, kOurs, kNotOurs, kFailed };

class InstanceSocket {
 public:
  InstanceSocket() = default;
  InstanceSocket(const InstanceSocket&) = delete;
  InstanceSocket& operator=(const InstanceSocket&) = delete;
  ~InstanceSocket();

  SocketClaim Claim(const std::string& name);
  const std::string& Error() const { return error_; }

 private:
  int listener_ = -1;
  int stop_ = -1;  // an eventfd that ends the accepting thread
  std::thread acceptor_;
  std::string error_;
};

}  // namespace startup::os
