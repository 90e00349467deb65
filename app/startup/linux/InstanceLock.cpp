#include "startup/linux/InstanceLock.h"

#include "startup/linux/InstanceSocket.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace startup::os {
namespace {

constexpr char kRuntimeRoot[] = "/run/user/";
constexpr char kCacheDir[] = ".cache";
constexpr char kOwnDir[] = "voltessa";

// A directory opened for the lock, or why there is none.
struct Directory {
  int fd = -1;
  std::string path;
  std::string error;
};

std::string Errno(const std::string& path) {
  return path + ": " + std::strerror(errno);
}

std::string Octal(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// Empty when the opened directory is fit to hold the lock: a directory of
// the user's that nobody else may enter, so that nobody else can create,
// replace or remove the lock file in it.
std::string PrivacyFault(int fd, uid_t uid) {
  struct stat st;
  if (fstat(fd, &st) != 0) return std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return "is not a directory";
  if (st.st_uid != uid) return "belongs to user " + std::to_string(st.st_uid);
  if ((st.st_mode & 077) != 0) return "has mode " + Octal(st.st_mode) + ", not 0700";
  return {};
}

// `path` was opened as `name` in `parent`, giving `fd`.
Directory Checked(int fd, int parent, const char* name, std::string path, uid_t uid) {
  if (fd < 0) {
    const int open_errno = errno;
    struct stat st;
    if (fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
      return {-1, path, path + " is a symbolic link"};
    }
    errno = open_errno;
    return {-1, path, Errno(path)};
  }
  std::string fault = PrivacyFault(fd, uid);
  if (fault.empty()) return {fd, std::move(path), {}};
  close(fd);
  return {-1, path, path + " " + fault};
}

// The last component is never followed: a link there could lead anywhere.
int OpenDirectoryAt(int parent, const char* name) {
  return openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

Directory OpenRuntimeDirectory(const std::string& path, uid_t uid) {
  return Checked(OpenDirectoryAt(AT_FDCWD, path.c_str()), AT_FDCWD, path.c_str(), path, uid);
}

}  // namespace

// A password entry may not fit the first buffer (long lists of groups in
// the gecos field, an NSS module's large entries): getpwuid_r() then says
// ERANGE, and the buffer grows until the entry fits, up to a limit.
std::string PasswordHome(uid_t uid, std::string* error, std::size_t buffer_size) {
  constexpr std::size_t kLargest = std::size_t{1} << 24;
  std::vector<char> buffer(buffer_size);
  struct passwd entry;
  struct passwd* found = nullptr;
  int rc = 0;
  while ((rc = getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < kLargest) {
    buffer.resize(buffer.size() * 2);
  }
  if (found == nullptr || entry.pw_dir == nullptr || entry.pw_dir[0] != '/') {
    *error = "user " + std::to_string(uid) + " has no password entry with a home directory" +
             (rc != 0 ? std::string(": ") + std::strerror(rc) : std::string());
    return {};
  }
  return entry.pw_dir;
}

namespace {

// <home>/.cache/voltessa, made where missing. The home directory and
// .cache may be links the user made; the directory of our own may not.
Directory OpenHomeDirectory(const LockPlaces& places, uid_t uid) {
  const std::string& home = places.home;
  if (home.empty()) return {-1, {}, places.error};
  const int home_fd = open(home.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (home_fd < 0) return {-1, home, Errno(home)};
  const std::string cache = home + "/" + kCacheDir;
  if (mkdirat(home_fd, kCacheDir, 0700) != 0 && errno != EEXIST) {
    const Directory failed{-1, cache, Errno(cache)};
    close(home_fd);
    return failed;
  }
  const int cache_fd = openat(home_fd, kCacheDir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  close(home_fd);
  if (cache_fd < 0) return {-1, cache, Errno(cache)};
  std::string path = cache + "/" + kOwnDir;
  if (mkdirat(cache_fd, kOwnDir, 0700) != 0 && errno != EEXIST) {
    const Directory failed{-1, path, Errno(path)};
    close(cache_fd);
    return failed;
  }
  Directory dir = Checked(OpenDirectoryAt(cache_fd, kOwnDir), cache_fd, kOwnDir, path, uid);
  close(cache_fd);
  return dir;
}

// Empty when the opened lock file is acceptable: a regular file of the
// user's (not a FIFO, a device or a directory someone put there).
std::string LockFileFault(int fd, uid_t uid) {
  struct stat st;
  if (fstat(fd, &st) != 0) return std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return "is not a regular file";
  if (st.st_uid != uid) return "belongs to user " + std::to_string(st.st_uid);
  return {};
}

}  // namespace

// The file is ours: the socket decides whether another copy runs all the
// same, its file lost with a directory that is gone or was replaced.
void TakeSocket(InstanceLock* lock, const std::string& socket_name) {
  auto socket = std::make_unique<InstanceSocket>();
  switch (socket->Claim(socket_name)) {
    case SocketClaim::kClaimed:
      lock->socket_ = std::move(socket);
      return;
    case SocketClaim::kOurs:
      lock->already_exists_ = true;
      return;
    case SocketClaim::kNotOurs:
      return;
    case SocketClaim::kFailed:
      lock->Close();
      lock->error_ = "no instance lock: " + socket->Error();
      return;
  }
}

LockPlaces UserLockPlaces() {
  const uid_t uid = getuid();
  LockPlaces places;
  places.runtime_dir = kRuntimeRoot + std::to_string(uid);
  places.home = PasswordHome(uid, &places.error);
  places.socket_name = std::string(kOwnDir) + "/" + std::to_string(uid) + "/";
  return places;
}

InstanceLock::InstanceLock() = default;
// A moved-from lock holds nothing: its destructor must not close the file.
InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      socket_(std::move(other.socket_)),
      already_exists_(other.already_exists_),
      error_(std::move(other.error_)),
      directory_(std::move(other.directory_)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    already_exists_ = other.already_exists_;
    socket_ = std::move(other.socket_);
    error_ = std::move(other.error_);
    directory_ = std::move(other.directory_);
  }
  return *this;
}
InstanceLock::~InstanceLock() { Close(); }

InstanceLock CreateInstanceLock(std::string_view name, const LockPlaces& places) {
  InstanceLock lock;
  const uid_t uid = getuid();
  Directory dir = OpenRuntimeDirectory(places.runtime_dir, uid);
  if (dir.fd < 0) dir = OpenHomeDirectory(places, uid);
  if (dir.fd < 0) {
    lock.error_ = "no instance lock: " + dir.error;
    return lock;
  }

  const std::string file = std::string(name) + ".lock";
  const std::string path = dir.path + "/" + file;
  // Read-only is enough for flock, so a read-only file of ours will do.
  // O_NONBLOCK: opening a FIFO must not wait for a writer (it is refused
  // below). O_CLOEXEC: a browser started from the program must not inherit
  // the descriptor, or it would keep the lock after the program has ended.
  lock.fd_ = openat(dir.fd, file.c_str(),
                    O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY,
                    0600);
  const int open_errno = errno;
  close(dir.fd);
  if (lock.fd_ < 0) {
    lock.error_ = "no instance lock: " + path + " " +
                  (open_errno == ELOOP ? "is a symbolic link"
                                       : std::string("cannot be opened: ") + std::strerror(open_errno));
    return lock;
  }
  std::string fault = LockFileFault(lock.fd_, uid);
  if (fault.empty() && flock(lock.fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      lock.already_exists_ = true;
      return lock;
    }
    fault = std::string("cannot be locked: ") + std::strerror(errno);
  }
  if (!fault.empty()) {
    lock.Close();
    lock.error_ = "no instance lock: " + path + " " + fault;
    return lock;
  }
  lock.directory_ = dir.path;
  TakeSocket(&lock, places.socket_name + std::string(name));
  return lock;
}

void InstanceLock::Close() {
  socket_.reset();
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace startup::os
