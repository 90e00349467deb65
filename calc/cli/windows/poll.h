// <poll.h> for the Windows build. The C runtime's descriptors are never
// non-blocking, so read and write never fail with EAGAIN and the waits
// behind it (line_reader.cpp, write_all.cpp) are never reached; this only
// lets that code compile, and a wait that were reached fails at once.
#pragma once

#include <cerrno>

struct pollfd {
  int fd;
  short events;
  short revents;
};
inline constexpr short POLLIN = 1;
inline constexpr short POLLOUT = 4;

inline int poll(pollfd*, unsigned long, int) {
  errno = ENOSYS;
  return -1;
}
