#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

// A directory is fit to hold the lock when it is a real directory (not a
// link) that belongs to us and that nobody else may enter.
bool IsPrivateDirectory(int dir_fd) {
  struct stat st;
  return fstat(dir_fd, &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

int OpenDirectory(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// $XDG_RUNTIME_DIR when it is set to an absolute path (the session's own
// directory, made by the login manager); otherwise <tmp>/voltessa-<uid>,
// made here with mode 0700 and accepted only if it is ours alone.
int OpenRuntimeDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') return OpenDirectory(runtime);

  const char* tmp = std::getenv("TMPDIR");
  std::string path = (tmp != nullptr && tmp[0] == '/') ? tmp : "/tmp";
  path += "/voltessa-" + std::to_string(getuid());
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return -1;
  const int fd = OpenDirectory(path);
  if (fd >= 0 && !IsPrivateDirectory(fd)) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

InstanceLock CreateInstanceLock(std::string_view name) {
  InstanceLock lock;
  const int dir_fd = OpenRuntimeDirectory();
  if (dir_fd < 0) return lock;
  const std::string file = std::string(name) + ".lock";
  // O_CLOEXEC: a browser started from the program must not inherit the
  // descriptor, or it would keep the lock after the program has ended.
  lock.fd_ = openat(dir_fd, file.c_str(),
                    O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  close(dir_fd);
  if (lock.fd_ < 0) return lock;
  if (flock(lock.fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      lock.already_exists_ = true;
    } else {
      lock.Close();
    }
  }
  return lock;
}

void InstanceLock::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace platform
