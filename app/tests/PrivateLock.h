// The program's instance lock has one place per user, found from the uid
// whatever the environment (/run/user/UID, else ~/.cache/voltessa, and an
// abstract socket named after the uid). Copies that tests start would
// therefore meet each other across tests run in parallel, and meet the
// copy the user may be running. This gives a test process, and every copy
// it starts, a view of its own of those places: private mount and network
// namespaces (as root, or in a user namespace that maps the user's own
// uid, so getuid() is unchanged) in which /run/user and <home>/.cache are
// bind mounts of fresh directories of the test, and abstract sockets are
// the namespace's own. X is then reached through its socket file. Nothing
// in the program changes, and nothing outside the namespaces sees them.
//
//   int main(...) {
//     const std::string why = test_support::EnterPrivateMountNamespace();
//     ...  // a test with why non-empty skips, saying why
//   }
//   test_support::PrivateLockPlaces places(/*runtime_dir=*/true);
//   places.LockDir()  -> where the copies started now put the lock
#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace test_support {

inline constexpr char kRuntimeRoot[] = "/run/user";

inline bool WriteFile(const char* path, const std::string& text) {
  const int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return ok;
}

inline std::string Failed(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// A user namespace in which our uid and gid map to themselves.
inline std::string EnterUserNamespace() {
  const std::string uid = std::to_string(getuid());
  const std::string gid = std::to_string(getgid());
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWNET) != 0) return Failed("unshare");
  if (!WriteFile("/proc/self/setgroups", "deny") ||
      !WriteFile("/proc/self/uid_map", uid + " " + uid + " 1") ||
      !WriteFile("/proc/self/gid_map", gid + " " + gid + " 1")) {
    return Failed("user namespace maps");
  }
  return {};
}

inline QString PasswordHome();

// Call first in main(), while the process has a single thread (a user
// namespace requires it). Empty on success, otherwise why not.
inline std::string EnterPrivateMountNamespace() {
  const QString home = PasswordHome();
  if (home.isEmpty() || !QFileInfo(home).isDir() ||
      !(QFileInfo(home + QStringLiteral("/.cache")).isDir() ||
        ::mkdir(QFile::encodeName(home + QStringLiteral("/.cache")).constData(), 0700) == 0)) {
    return "no home directory with a .cache to mount onto (" + home.toStdString() + ")";
  }
  if (unshare(CLONE_NEWNS | CLONE_NEWNET) != 0) {
    const std::string plain = Failed("unshare");
    const std::string in_user_namespace = EnterUserNamespace();
    if (!in_user_namespace.empty()) {
      return "no private mount namespace (" + plain + "; " + in_user_namespace + ")";
    }
  }
  // Nothing mounted here may reach the rest of the system.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return Failed("private mount propagation");
  }
  struct stat st;
  if (stat(kRuntimeRoot, &st) != 0) {
    // Somewhere to mount onto, in this namespace only.
    if (mount("tmpfs", "/run", "tmpfs", 0, "mode=0755") != 0 ||
        mkdir(kRuntimeRoot, 0755) != 0) {
      return Failed("a /run/user of our own");
    }
  }
  return {};
}

inline QString PasswordHome() {
  const struct passwd* entry = getpwuid(getuid());
  return entry != nullptr ? QString::fromLocal8Bit(entry->pw_dir) : QString();
}

// Fresh lock places for one test; mounted while the object lives.
class PrivateLockPlaces {
 public:
  // runtime_dir: whether the user's runtime directory /run/user/UID
  // exists (mode 0700); otherwise the lock goes under the home directory.
  explicit PrivateLockPlaces(bool runtime_dir)
      : root_(QStringLiteral("/tmp/voltessa-test-XXXXXX")),
        cache_target_(PasswordHome() + QStringLiteral("/.cache")) {
    if (!root_.isValid() || PasswordHome().isEmpty()) {
      error_ = "no temporary directory or no home directory";
      return;
    }
    const QByteArray run = QFile::encodeName(Runtime());
    const QByteArray cache = QFile::encodeName(Cache());
    if (mkdir(run.constData(), 0755) != 0 || mkdir(cache.constData(), 0700) != 0 ||
        (runtime_dir && mkdir(QFile::encodeName(RuntimeDir()).constData(), 0700) != 0)) {
      error_ = Failed("mkdir");
      return;
    }
    if (mount(run.constData(), kRuntimeRoot, nullptr, MS_BIND, nullptr) != 0) {
      error_ = Failed("bind mount on /run/user");
      return;
    }
    runtime_mounted_ = true;
    if (mount(cache.constData(), QFile::encodeName(cache_target_).constData(), nullptr,
              MS_BIND, nullptr) != 0) {
      error_ = Failed("bind mount on ~/.cache");
      return;
    }
    cache_mounted_ = true;
  }
  ~PrivateLockPlaces() {
    if (cache_mounted_) umount2(QFile::encodeName(cache_target_).constData(), MNT_DETACH);
    if (runtime_mounted_) umount2(kRuntimeRoot, MNT_DETACH);
  }
  PrivateLockPlaces(const PrivateLockPlaces&) = delete;
  PrivateLockPlaces& operator=(const PrivateLockPlaces&) = delete;

  const std::string& Error() const { return error_; }  // empty when ready
  // The directories behind the mounts, as the test reaches them.
  QString Runtime() const { return root_.filePath(QStringLiteral("run")); }
  QString RuntimeDir() const { return Runtime() + u'/' + QString::number(getuid()); }
  QString Cache() const { return root_.filePath(QStringLiteral("cache")); }
  QString HomeLockDir() const { return Cache() + QStringLiteral("/voltessa"); }
  // Where the program puts its lock, if nothing stands in the way.
  QString LockDir() const {
    return QFileInfo(RuntimeDir()).isDir() ? RuntimeDir() : HomeLockDir();
  }
  // Scratch space of the test, outside both places.
  QString Scratch() const { return root_.path(); }

 private:
  QTemporaryDir root_;
  QString cache_target_;
  std::string error_;
  bool runtime_mounted_ = false;
  bool cache_mounted_ = false;
};

}  // namespace test_support
