// Start-up of the real program, started as separate processes: one copy
// per user, wherever the environment points; a clear line and exit 1 for
// every fault of the environment; a silent exit 0 only for a second copy.
// The test runs in a private mount namespace (PrivateLock.h), and every
// test has its own lock places, so the tests never see each other's lock
// nor a copy the user runs.
#include <QProcess>
#include <QTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "Copies.h"

namespace {

using namespace test_support;  // NOLINT: the helpers of Copies.h

constexpr uid_t kOtherUser = 54321;
std::string g_no_namespace;  // why the tests cannot run, if they cannot

}  // namespace

class InstanceTest : public test_support::CopyTest {
  Q_OBJECT

 private slots:
  void init() {
    if (!g_no_namespace.empty()) {
      QSKIP(("needs a private mount namespace to keep the lock of its copies apart: " +
             g_no_namespace).c_str());
    }
  }
  void cleanup() { EndCopies(); }

  void secondCopyEndsSilentlyWhileTheFirstRuns_data() { LockPlaces(); }
  void secondCopyEndsSilentlyWhileTheFirstRuns() {
    QFETCH(bool, runtime_dir);
    QVERIFY(UsePlaces(runtime_dir));
    QProcess* first = StartFirst(Environment());
    QVERIFY(first);
    for (const auto& env : {Environment(), WithoutDisplay(Environment())}) {
      QProcess second;
      QVERIFY(RunToEnd(second, env));
      QCOMPARE(second.exitStatus(), QProcess::NormalExit);
      QCOMPARE(second.exitCode(), 0);
      QCOMPARE(second.readAllStandardOutput(), QByteArray());
      QCOMPARE(second.readAllStandardError(), QByteArray());
    }
    QCOMPARE(first->state(), QProcess::Running);
  }

  void newStartSucceedsAfterTheFirstEnds_data() {
    QTest::addColumn<bool>("sigkill");
    QTest::addColumn<bool>("runtime_dir");
    QTest::newRow("ended") << false << true;
    QTest::newRow("killed with SIGKILL") << true << true;
    QTest::newRow("killed with SIGKILL, lock under home") << true << false;
  }
  void newStartSucceedsAfterTheFirstEnds() {
    QFETCH(bool, sigkill);
    QFETCH(bool, runtime_dir);
    QVERIFY(UsePlaces(runtime_dir));
    QProcess* first = StartFirst(Environment());
    QVERIFY(first);
    if (sigkill) {
      first->kill();
    } else {
      first->terminate();
    }
    QVERIFY(first->waitForFinished(kStartMs));
    QVERIFY(!LockHeld(places_->LockDir()));
    QVERIFY(StartFirst(Environment()));
  }

  // Whatever XDG_RUNTIME_DIR, TMPDIR and HOME say, it is one lock.
  void oneCopyWhateverTheEnvironment_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("runtime_dir");
    const QString a = QStringLiteral("XDG_RUNTIME_DIR=$SCRATCH/a TMPDIR=$SCRATCH/a HOME=$SCRATCH/a");
    const QString b = QStringLiteral("XDG_RUNTIME_DIR=$SCRATCH/b TMPDIR=$SCRATCH/b HOME=$SCRATCH/b");
    const QString unset = QStringLiteral("XDG_RUNTIME_DIR= TMPDIR=$SCRATCH/b");
    QTest::newRow("two runtime directories") << a << b << true;
    QTest::newRow("runtime directory set, then unset") << a << unset << true;
    QTest::newRow("lock under home, two runtime directories") << a << b << false;
    QTest::newRow("lock under home, set, then unset") << a << unset << false;
  }
  void oneCopyWhateverTheEnvironment() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, runtime_dir);
    QVERIFY(UsePlaces(runtime_dir));
    for (const char* sub : {"a", "b"}) {
      QVERIFY(QDir().mkpath(places_->Scratch() + u'/' + QLatin1String(sub)));
    }
    QVERIFY(StartFirst(With(Environment(), Fill(first))));
    QProcess other;
    QVERIFY(RunToEnd(other, With(Environment(), Fill(second))));
    QCOMPARE(other.exitCode(), 0);
    QCOMPARE(other.readAllStandardError(), QByteArray());
  }

  // What another local user can make: the old fallback's fixed name in a
  // temporary directory, a lock file in a shared runtime directory. Neither
  // stops the start: the lock is not there any more.
  void anotherUsersFilesDoNotStopTheStart_data() {
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("planted");  // made by the other user
    QTest::addColumn<bool>("is_dir");
    const QString fixed = QStringLiteral("tmp/voltessa-") + QString::number(getuid());
    QTest::newRow("fallback directory in TMPDIR")
        << QStringLiteral("XDG_RUNTIME_DIR= TMPDIR=$SCRATCH/tmp") << fixed << true;
    QTest::newRow("lock file in a shared runtime directory")
        << QStringLiteral("XDG_RUNTIME_DIR=$SCRATCH/tmp") << QStringLiteral("tmp/Voltessa.lock")
        << false;
  }
  void anotherUsersFilesDoNotStopTheStart() {
    QFETCH(QString, environment);
    QFETCH(QString, planted);
    QFETCH(bool, is_dir);
    if (getuid() != 0) QSKIP("needs root to make files of another user");
    QVERIFY(UsePlaces(true));
    const QString tmp = places_->Scratch() + QStringLiteral("/tmp");
    QCOMPARE(mkdir(Name(tmp).constData(), 0777), 0);
    QCOMPARE(chmod(Name(tmp).constData(), 01777), 0);  // like /tmp
    const QByteArray path = Name(places_->Scratch() + u'/' + planted);
    QCOMPARE(is_dir ? mkdir(path.constData(), 0700)
                    : close(open(path.constData(), O_CREAT | O_WRONLY, 0600)), 0);
    QCOMPARE(chown(path.constData(), kOtherUser, kOtherUser), 0);
    QVERIFY(StartFirst(With(Environment(), Fill(environment))));
  }

  // Something other than a private directory and a regular file of ours
  // where the lock belongs: refused, with the path in one line, exit 1.
  void unfitLockIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("runtime_dir");
    for (const char* kind : {"fifo", "directory", "symlink", "dangling symlink",
                             "device", "other user's file"}) {
      QTest::newRow(kind) << QString::fromLatin1(kind) << true;
    }
    QTest::newRow("symlink under home") << QStringLiteral("symlink") << false;
    for (const char* kind : {"open directory", "symlinked directory", "other user's directory"}) {
      QTest::newRow(kind) << QString::fromLatin1(kind) << false;
    }
  }
  void unfitLockIsRefused() {
    QFETCH(QString, kind);
    QFETCH(bool, runtime_dir);
    const bool needs_root = kind == QLatin1String("device") || kind.startsWith(QLatin1String("other"));
    if (needs_root && getuid() != 0) QSKIP("needs root to make a device or files of another user");
    QVERIFY(UsePlaces(runtime_dir));
    const bool about_dir = kind.endsWith(QLatin1String("directory")) && !runtime_dir;
    if (!runtime_dir && !about_dir) QCOMPARE(mkdir(Name(places_->HomeLockDir()).constData(), 0700), 0);
    const QString dir = places_->LockDir();
    const QByteArray lock = Name(dir + QStringLiteral("/Voltessa.lock"));
    const QByteArray target = Name(places_->Scratch() + QStringLiteral("/target"));
    QVERIFY(WriteTarget(target));
    const QByteArray dangling = Name(places_->Scratch() + QStringLiteral("/absent"));
    const QByteArray own_dir = Name(places_->HomeLockDir());
    bool made = false;
    if (kind == QLatin1String("fifo")) made = mkfifo(lock.constData(), 0600) == 0;
    if (kind == QLatin1String("directory")) made = mkdir(lock.constData(), 0700) == 0;
    if (kind == QLatin1String("symlink")) made = symlink(target.constData(), lock.constData()) == 0;
    if (kind == QLatin1String("dangling symlink")) {
      made = symlink(dangling.constData(), lock.constData()) == 0;
    }
    if (kind == QLatin1String("device")) {
      made = mknod(lock.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    }
    if (kind == QLatin1String("other user's file")) {
      made = close(open(lock.constData(), O_CREAT | O_WRONLY, 0600)) == 0 &&
             chown(lock.constData(), kOtherUser, kOtherUser) == 0;
    }
    if (kind == QLatin1String("open directory")) made = mkdir(own_dir.constData(), 0755) == 0;
    if (kind == QLatin1String("symlinked directory")) {
      const QByteArray elsewhere = Name(places_->Scratch() + QStringLiteral("/elsewhere"));
      made = mkdir(elsewhere.constData(), 0700) == 0 &&
             symlink(elsewhere.constData(), own_dir.constData()) == 0;
    }
    if (kind == QLatin1String("other user's directory")) {
      made = mkdir(own_dir.constData(), 0700) == 0 &&
             chown(own_dir.constData(), kOtherUser, kOtherUser) == 0;
    }
    QVERIFY2(made, strerror(errno));

    QProcess p;
    QVERIFY(RunToEnd(p, Environment()));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    const QByteArray err = p.readAllStandardError();
    QCOMPARE(err.count('\n'), 1);
    QVERIFY2(err.startsWith("voltessa: cannot start: no instance lock: "), err.constData());
    QVERIFY2(about_dir ? err.contains("/.cache/voltessa ") && !err.contains("Voltessa.lock")
                       : err.contains("/Voltessa.lock "),
             err.constData());
    QVERIFY(TargetUntouched(target));
    QVERIFY(!QFileInfo::exists(QFile::decodeName(dangling)));
  }

  // Refusing is for what others could have put there: a read-only lock
  // file of ours still does, and a runtime directory that is not private
  // only sends the lock to the home directory.
  void acceptableLockPlaces_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("read-only lock file") << QStringLiteral("read-only");
    QTest::newRow("runtime directory open to others") << QStringLiteral("open runtime");
  }
  void acceptableLockPlaces() {
    QFETCH(QString, kind);
    QVERIFY(UsePlaces(true));
    const QString runtime = places_->RuntimeDir();
    if (kind == QLatin1String("read-only")) {
      const QByteArray lock = Name(runtime + QStringLiteral("/Voltessa.lock"));
      QCOMPARE(close(open(lock.constData(), O_CREAT | O_WRONLY, 0400)), 0);
      QVERIFY(StartFirst(Environment(), runtime));
    } else {
      QCOMPARE(chmod(Name(runtime).constData(), 0755), 0);
      QVERIFY(StartFirst(Environment(), places_->HomeLockDir()));
      struct stat st;
      QCOMPARE(stat(Name(places_->HomeLockDir()).constData(), &st), 0);
      QCOMPARE(st.st_mode & 07777, 0700u);
    }
  }

  // Each gives one line that names what could not be opened, and exit 1:
  // never Qt's abort.
  void unusableDisplayGivesOneLineAndExitOne_data() {
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("named");
    QTest::newRow("nothing set") << QString() << QStringLiteral("no display");
    QTest::newRow("DISPLAY=:999") << QStringLiteral("DISPLAY=:999") << QStringLiteral("\":999\"");
    QTest::newRow("DISPLAY=garbage")
        << QStringLiteral("DISPLAY=garbage") << QStringLiteral("\"garbage\"");
    QTest::newRow("dead WAYLAND_DISPLAY")
        << QStringLiteral("WAYLAND_DISPLAY=$SOCKET") << QStringLiteral("\"$SOCKET\"");
    QTest::newRow("dead relative WAYLAND_DISPLAY")
        << QStringLiteral("XDG_RUNTIME_DIR=$SCRATCH WAYLAND_DISPLAY=wayland-dead")
        << QStringLiteral("\"$SOCKET\"");
    QTest::newRow("dead X beside dead Wayland")
        << QStringLiteral("DISPLAY=:999 WAYLAND_DISPLAY=$SOCKET") << QStringLiteral("\":999\"");
    QTest::newRow("QT_QPA_PLATFORM=bogus")
        << QStringLiteral("QT_QPA_PLATFORM=bogus") << QStringLiteral("\"bogus\"");
    QTest::newRow("QT_QPA_PLATFORM=xcb, DISPLAY=:999")
        << QStringLiteral("QT_QPA_PLATFORM=xcb DISPLAY=:999") << QStringLiteral("\":999\"");
    QTest::newRow("QT_QPA_PLATFORM=wayland, dead socket")
        << QStringLiteral("QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$SOCKET")
        << QStringLiteral("\"$SOCKET\"");
  }
  void unusableDisplayGivesOneLineAndExitOne() {
    QFETCH(QString, environment);
    QFETCH(QString, named);
    QVERIFY(UsePlaces(true));
    QProcess p;
    QVERIFY(RunToEnd(p, With(WithoutDisplay(Environment()), Fill(environment))));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    const QByteArray err = p.readAllStandardError();
    QCOMPARE(err.count('\n'), 1);
    QVERIFY2(err.startsWith("voltessa: cannot start: "), err.constData());
    QVERIFY2(err.contains(Fill(named).toLocal8Bit()), err.constData());
  }

  // With a live X display beside a dead Wayland one and no choice of the
  // user's, the program runs on X (Xwayland under a Wayland desktop).
  void xIsPreferredOverWayland() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) QSKIP("needs an X display ($DISPLAY)");
    QVERIFY(UsePlaces(true));
    const QString env = QStringLiteral("QT_QPA_PLATFORM= WAYLAND_DISPLAY=$SOCKET");
    QProcess* p = StartFirst(With(Environment(), Fill(env)));
    QVERIFY(p);
    // The lock is taken before Qt starts: wait for its platform plugin to
    // be loaded, that is mapped executable (Qt also maps every plugin file
    // read-only for a moment, to read its keys).
    const QString maps = QStringLiteral("/proc/%1/maps").arg(p->processId());
    QByteArrayList loaded;
    const auto plugin_loaded = [&] {
      QFile file(maps);
      if (!file.open(QIODevice::ReadOnly)) return false;
      loaded.clear();
      for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.contains(" r-xp ") && line.contains("/platforms/libq")) loaded << line;
      }
      return !loaded.isEmpty();
    };
    QVERIFY(QTest::qWaitFor(plugin_loaded, kStartMs));
    QCOMPARE(loaded.size(), 1);
    QVERIFY2(loaded.front().endsWith("/libqxcb.so"), loaded.front().constData());
  }

  // A launcher may close standard error, or all three: they are reopened
  // on /dev/null before anything else can take their numbers.
  void closedStandardDescriptors_data() {
    QTest::addColumn<QList<int>>("closed");
    QTest::newRow("standard error") << QList<int>{2};
    QTest::newRow("all three") << QList<int>{0, 1, 2};
  }
  void closedStandardDescriptors() {
    QFETCH(QList<int>, closed);
    QVERIFY(UsePlaces(true));
    const auto close_them = [closed] {
      for (int fd : closed) close(fd);
    };
    QProcess* first = StartFirst(Environment(), {}, close_them);
    QVERIFY(first);
    for (int fd : closed) {
      const QString link = QStringLiteral("/proc/%1/fd/%2").arg(first->processId()).arg(fd);
      QCOMPARE(QFile::symLinkTarget(link), QStringLiteral("/dev/null"));
    }
    QProcess second;
    QVERIFY(RunToEnd(second, Environment(), close_them));
    QCOMPARE(second.exitCode(), 0);
    first->kill();
    QVERIFY(first->waitForFinished(kStartMs));

    QProcess headless;
    QVERIFY(RunToEnd(headless, WithoutDisplay(Environment()), close_them));
    QCOMPARE(headless.exitStatus(), QProcess::NormalExit);
    QCOMPARE(headless.exitCode(), 1);
  }

 private:
  // A file a link at the lock path points to: its content and mode stay.
  static bool WriteTarget(const QByteArray& path) {
    const int fd = open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0640);
    const bool ok = fd >= 0 && write(fd, "kept", 4) == 4;
    if (fd >= 0) close(fd);
    return ok;
  }
  static bool TargetUntouched(const QByteArray& path) {
    struct stat st;
    QFile file(QFile::decodeName(path));
    return stat(path.constData(), &st) == 0 && (st.st_mode & 07777) == 0640 &&
           file.open(QIODevice::ReadOnly) && file.readAll() == "kept";
  }

};

int main(int argc, char** argv) {
  g_no_namespace = test_support::EnterPrivateMountNamespace();
  QCoreApplication app(argc, argv);
  InstanceTest tests;
  return QTest::qExec(&tests, argc, argv);
}
#include "instance_test.moc"
