#include "write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace voltessa::cli {

int WriteAll(int fd, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    // Full: wait until the reader makes room. An error or a hang-up shows
    // in the next write, with its own errno.
    pollfd ready{fd, POLLOUT, 0};
    if (poll(&ready, 1, -1) < 0 && errno != EINTR) return errno;
  }
  return 0;
}

void PrintWriteFailure(std::FILE* err, const char* what, int error) {
  std::fprintf(err, "voltessa-calc: cannot write %s: %s\n", what, std::strerror(error));
}

}  // namespace voltessa::cli
