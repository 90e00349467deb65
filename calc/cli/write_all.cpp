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

const char* ErrorText(int error) noexcept {
#ifdef __EMSCRIPTEN__
  // musl's words where they differ from glibc's.
  switch (error) {
    case EIO: return "Input/output error";
    case ENOMEM: return "Cannot allocate memory";
    case EBUSY: return "Device or resource busy";
    case EMFILE: return "Too many open files";
    case ENOTTY: return "Inappropriate ioctl for device";
    case ESPIPE: return "Illegal seek";
    case ENOTCONN: return "Transport endpoint is not connected";
    case ETIMEDOUT: return "Connection timed out";
    case EDQUOT: return "Disk quota exceeded";
    case EOVERFLOW: return "Value too large for defined data type";
    case ENOTSOCK: return "Socket operation on non-socket";
    case ESHUTDOWN: return "Cannot send after transport endpoint shutdown";
    case EXDEV: return "Invalid cross-device link";
    case ELOOP: return "Too many levels of symbolic links";
    case ENAMETOOLONG: return "File name too long";
    case ENOTSUP: return "Operation not supported";
    case ECONNABORTED: return "Software caused connection abort";
    case EHOSTUNREACH: return "No route to host";
    case ENETUNREACH: return "Network is unreachable";
    case EILSEQ: return "Invalid or incomplete multibyte or wide character";
    case EDEADLK: return "Resource deadlock avoided";
  }
#endif
  return std::strerror(error);
}

void PrintWriteFailure(std::FILE* err, const char* what, int error) {
  std::fprintf(err, "voltessa-calc: cannot write %s: %s\n", what, ErrorText(error));
}

}  // namespace voltessa::cli
