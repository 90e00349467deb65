// Copies of the real program started by a test as separate processes, each
// test with lock places of its own (PrivateLock.h): how they are started,
// watched and ended, shared by the tests of start-up.
#pragma once

#include <QProcess>
#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <vector>

#include "PrivateLock.h"

namespace test_support {

inline const QString kProgram = QStringLiteral(VOLTESSA_PROGRAM);
// How long a copy may take to start or to end: generous, for a loaded
// machine and a build under the sanitizers.
inline constexpr int kStartMs = 30000;

inline QByteArray Name(const QString& path) { return QFile::encodeName(path); }

// Whether some process holds the lock file in `dir`. Read from the
// kernel's table of locks, never by trying the lock: a copy whose flock()
// came while the test held it for a moment would end as a second copy.
inline bool LockHeld(const QString& dir) {
  struct stat st;
  if (stat(Name(dir + QStringLiteral("/Voltessa.lock")).constData(), &st) != 0) return false;
  // "1: FLOCK  ADVISORY  WRITE 1234 00:2f:5678 0 EOF": device in hex.
  const QByteArray file = QStringLiteral("%1:%2:%3")
                              .arg(major(st.st_dev), 2, 16, QLatin1Char('0'))
                              .arg(minor(st.st_dev), 2, 16, QLatin1Char('0'))
                              .arg(st.st_ino)
                              .toLatin1();
  QFile locks(QStringLiteral("/proc/locks"));
  if (!locks.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : locks.readAll().split('\n')) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() > 5 && fields[1] == "FLOCK" && fields[5] == file) return true;
  }
  return false;
}

inline QProcessEnvironment WithoutDisplay(QProcessEnvironment env) {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"}) {
    env.remove(QString::fromLatin1(name));
  }
  return env;
}

// "A=1 B=2" on top of `env`; "A=" removes A.
inline QProcessEnvironment With(QProcessEnvironment env, const QString& changes) {
  for (const QString& change : changes.split(u' ', Qt::SkipEmptyParts)) {
    const QString name = change.section(u'=', 0, 0);
    const QString value = change.section(u'=', 1);
    if (value.isEmpty()) {
      env.remove(name);
    } else {
      env.insert(name, value);
    }
  }
  return env;
}

// A socket file that nothing listens on any more: a compositor that died.
inline QString DeadSocket(const QString& dir) {
  const QString path = dir + QStringLiteral("/wayland-dead");
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  qstrncpy(address.sun_path, Name(path).constData(), sizeof address.sun_path);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  close(fd);
  return path;
}

// A regression must show as a failed test, never as a core file.
inline void NoCoreDump() {
  const rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

class CopyTest : public QObject {
 protected:
  void EndCopies() {
    for (auto& p : running_) {
      p->kill();
      p->waitForFinished();
    }
    running_.clear();
    places_.reset();
  }
  static void LockPlaces() {
    QTest::addColumn<bool>("runtime_dir");
    QTest::newRow("runtime directory") << true;
    QTest::newRow("under home") << false;
  }
  bool UsePlaces(bool runtime_dir) {
    places_ = std::make_unique<PrivateLockPlaces>(runtime_dir);
    if (!places_->Error().empty()) qWarning("lock places: %s", places_->Error().c_str());
    return places_->Error().empty();
  }
  // $SCRATCH: the test's scratch directory; $SOCKET: a dead Wayland socket.
  QString Fill(QString text) const {
    return text.replace(QStringLiteral("$SOCKET"), DeadSocket(places_->Scratch()))
        .replace(QStringLiteral("$SCRATCH"), places_->Scratch());
  }
  // Qt's own runtime directory; the lock no longer looks at it.
  QProcessEnvironment Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), places_->Scratch());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
  }
  // Starts a copy; `in_child` runs in the child just before the program.
  static void Start(QProcess& p, const QProcessEnvironment& env,
                    const std::function<void()>& in_child) {
    p.setProcessEnvironment(env);
    p.setChildProcessModifier([in_child] {
      NoCoreDump();
      if (in_child) in_child();
    });
    p.start(kProgram, {});
  }
  // Runs a copy that is expected to end by itself.
  static bool RunToEnd(QProcess& p, const QProcessEnvironment& env,
                       const std::function<void()>& in_child = {}) {
    Start(p, env, in_child);
    if (p.waitForFinished(kStartMs)) return true;
    p.kill();
    p.waitForFinished();
    return false;
  }
  // Starts a copy and waits until it holds the lock in `lock_dir` (the
  // places' lock directory by default); null if it does not.
  QProcess* StartFirst(const QProcessEnvironment& env, QString lock_dir = {},
                       const std::function<void()>& in_child = {}) {
    if (lock_dir.isEmpty()) lock_dir = places_->LockDir();
    running_.push_back(std::make_unique<QProcess>());
    QProcess* p = running_.back().get();
    Start(*p, env, in_child);
    // QProcess says Running only once its event is handled: a fast copy may
    // hold the lock while the state still says Starting.
    const bool held = QTest::qWaitFor(
        [&] {
          return (p->state() == QProcess::Running && LockHeld(lock_dir)) ||
                 p->state() == QProcess::NotRunning;
        },
        kStartMs);
    if (held && p->state() == QProcess::Running) return p;
    qWarning("no running copy holds the lock in %s; it wrote: %s", qPrintable(lock_dir),
             p->readAllStandardError().constData());
    return nullptr;
  }

  std::unique_ptr<PrivateLockPlaces> places_;
  std::vector<std::unique_ptr<QProcess>> running_;
};

}  // namespace test_support
