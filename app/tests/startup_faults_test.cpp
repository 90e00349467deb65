// Start-up of the real program under faults of the environment, started as
// separate processes in private namespaces (Copies.h): a display that
// accepts and never answers, platforms that cannot be opened, control
// characters in the environment, a session without a bus or a runtime
// directory. Each start either runs, or ends with one line and exit 1:
// never a hang, never an abort, never anything left behind.
#include <QDirIterator>
#include <QStandardPaths>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <signal.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <thread>
#include <vector>

#include "Copies.h"
#include "startup/linux/ResourceLimits.h"

namespace {

using namespace test_support;  // NOLINT: the helpers of Copies.h

std::string g_no_namespace;  // why the tests cannot run, if they cannot

// A listener that accepts connections (the kernel queues them) and never
// reads or writes. An abstract name when `path` starts with '@'.
int SilentListener(const QString& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  QByteArray name = Name(path);
  if (name.startsWith('@')) name[0] = '\0';
  std::memcpy(address.sun_path, name.constData(), name.size());
  const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0 || listen(fd, 8) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// An X server on the abstract socket of display :`number` that refuses
// every connection with `reason`, as a server's setup reply does
// ("Authorization required, ..."): libxcb prints that text as it came.
class RefusingXServer {
 public:
  RefusingXServer(int number, QByteArray reason)
      : fd_(SilentListener(QStringLiteral("@/tmp/.X11-unix/X%1").arg(number))), reason_(std::move(reason)) {
    if (fd_ >= 0) serving_ = std::thread([this] { Serve(); });
  }
  ~RefusingXServer() {
    if (fd_ < 0) return;
    shutdown(fd_, SHUT_RDWR);  // ends the accept() below
    serving_.join();
    close(fd_);
  }
  bool Listening() const { return fd_ >= 0; }

 private:
  static bool ReadAll(int fd, char* into, std::size_t size) {
    while (size > 0) {
      const ssize_t got = read(fd, into, size);
      if (got <= 0) return false;
      into += got, size -= static_cast<std::size_t>(got);
    }
    return true;
  }
  void Serve() {
    for (;;) {
      const int client = accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      // The setup request: 12 bytes in the client's byte order ('l' is
      // little-endian), then the authorisation's name and data, padded.
      char request[12];
      if (ReadAll(client, request, sizeof request) && request[0] == 'l') {
        const auto u16 = [&](int at) { return (request[at] & 0xFF) | (request[at + 1] & 0xFF) << 8; };
        const auto padded = [](int n) { return (n + 3) & ~3; };
        std::vector<char> auth(static_cast<std::size_t>(padded(u16(6)) + padded(u16(8))));
        if (ReadAll(client, auth.data(), auth.size())) {
          const int words = padded(static_cast<int>(reason_.size())) / 4;
          QByteArray reply(8, '\0');
          reply[0] = 0;  // failed
          reply[1] = static_cast<char>(reason_.size());
          reply[2] = 11;  // protocol 11.0
          reply[6] = static_cast<char>(words);
          reply += reason_;
          reply += QByteArray(words * 4 - reason_.size(), '\0');
          [[maybe_unused]] const ssize_t sent = write(client, reply.constData(), reply.size());
        }
      }
      close(client);
    }
  }
  int fd_;
  QByteArray reason_;
  std::thread serving_;
};

// The processes whose parent is this test: what a copy left running is
// handed to us, the subreaper, when the copy ends.
QStringList OurChildren() {
  QStringList children;
  const QString ours = QString::number(getpid());
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> after_name = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (after_name.size() > 1 && after_name[1] == ours.toLatin1()) {
      children << pid + u' ' + QString::fromLocal8Bit(text.left(text.lastIndexOf(')') + 1));
    }
  }
  return children;
}

// A child of `parent`, or -1.
pid_t ChildOf(pid_t parent) {
  QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(parent));
  if (!children.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> pids = children.readAll().trimmed().split(' ');
  return pids.front().isEmpty() ? -1 : static_cast<pid_t>(pids.front().toInt());
}

// What the descriptors of `pid` refer to, in their order: "/dev/null",
// "socket:[1234]", "pipe:[5678]".
QStringList Descriptors(pid_t pid) {
  const QDir dir(QStringLiteral("/proc/%1/fd").arg(pid));
  QStringList numbers = dir.entryList(QDir::Files | QDir::System);
  std::sort(numbers.begin(), numbers.end(),
            [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
  QStringList targets;
  for (const QString& number : numbers) {
    char target[512];
    const ssize_t size = readlink(QFile::encodeName(dir.filePath(number)).constData(), target,
                                  sizeof target);
    targets << (size > 0 ? QString::fromLocal8Bit(target, size) : QString());
  }
  return targets;
}

// Every file and directory under `dirs`, but those under `kept`.
QStringList FilesIn(const QStringList& dirs, const QStringList& kept) {
  QStringList files;
  for (const QString& dir : dirs) {
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      if (std::none_of(kept.begin(), kept.end(), [&](const QString& k) {
            return file == k || file.startsWith(k + u'/') || k.startsWith(file + u'/');
          })) {
        files << file;
      }
    }
  }
  files.sort();
  return files;
}

// Waits until a window named Voltessa... is mapped on $DISPLAY, as xdotool
// sees it with the cookies in `authority`.
bool WindowShown(const QString& authority) {
  QProcess search;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XAUTHORITY"), authority);
  search.setProcessEnvironment(env);
  search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                            QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                            QStringLiteral("^Voltessa")});
  if (!search.waitForFinished(kStartMs)) {
    search.kill();
    search.waitForFinished();
    return false;
  }
  return search.exitCode() == 0 && !search.readAllStandardOutput().trimmed().isEmpty();
}

// xdotool's output for `args`, once it has ended.
QString Xdotool(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  if (!p.waitForFinished(kStartMs)) p.kill();
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Waits until the copy has mapped the platform plugin `plugin`
// ("libqvnc.so"), that is Qt has opened it.
bool PluginLoaded(QProcess* p, const QByteArray& plugin) {
  const QString maps = QStringLiteral("/proc/%1/maps").arg(p->processId());
  return QTest::qWaitFor(
      [&] {
        QFile file(maps);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("/platforms/" + plugin);
      },
      kStartMs);
}

}  // namespace

class StartupFaultsTest : public CopyTest {
  Q_OBJECT

 private slots:
  void init() {
    if (!g_no_namespace.empty()) {
      QSKIP(("needs private namespaces to keep the lock of its copies apart: " +
             g_no_namespace).c_str());
    }
    QVERIFY(UsePlaces(true));
  }
  void cleanup() {
    if (private_tmp_) umount2("/tmp", MNT_DETACH);
    private_tmp_ = false;
    kept_dirs_.clear();
    if (stopped_server_ > 0) {
      kill(stopped_server_, SIGKILL);
      kill(stopped_server_, SIGCONT);
      stopped_server_ = -1;
    }
    if (server_) {
      server_->kill();
      server_->waitForFinished();
    }
    server_.reset();
    if (listener_ >= 0) close(listener_);
    listener_ = -1;
    EndCopies();
  }

  // Accepted and never answered: one line and exit 1 once the probe's time
  // is up, and the lock is free for the next start. $DISPLAY: an X server
  // of our own, stopped with SIGSTOP.
  void silentDisplayGivesOneLineAndExitOne_data() {
    QTest::addColumn<QString>("listener");  // "" for none
    QTest::addColumn<QString>("environment");
    QTest::newRow("X listener") << QStringLiteral("@/tmp/.X11-unix/X177")
                                << QStringLiteral("DISPLAY=:177");
    QTest::newRow("X server stopped with SIGSTOP") << QString() << QStringLiteral("DISPLAY=$DISPLAY");
    QTest::newRow("Wayland listener")
        << QStringLiteral("$SCRATCH/wayland-silent")
        << QStringLiteral("XDG_RUNTIME_DIR=$SCRATCH WAYLAND_DISPLAY=wayland-silent");
    QTest::newRow("Wayland listener, QT_QPA_PLATFORM=wayland")
        << QStringLiteral("$SCRATCH/wayland-silent")
        << QStringLiteral("QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$SCRATCH/wayland-silent");
  }
  void silentDisplayGivesOneLineAndExitOne() {
    QFETCH(QString, listener);
    QFETCH(QString, environment);
    if (environment.contains(QLatin1String("$DISPLAY"))) {
      const QString display = StoppedXServer();
      if (display.isEmpty()) QSKIP("needs Xvfb");
      environment.replace(QStringLiteral("$DISPLAY"), display);
    }
    if (!listener.isEmpty()) {
      listener_ = SilentListener(Fill(listener));
      QVERIFY2(listener_ >= 0, strerror(errno));
    }
    QProcess p;
    QVERIFY2(RunToEnd(p, With(WithoutDisplay(Environment()), Fill(environment))),
             "the copy waited for the display");
    ExpectOneLine(p, "does not answer");
    QVERIFY(StartFirst(Environment()));
  }

  // Platforms a user can name: each either runs or says why in one line.
  void namedPlatformsStartOrSayWhy_data() {
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("runs_on");  // the plugin it runs on; "" for one line
    QTest::addColumn<QString>("needs_absent");  // a device that would let it run
    QTest::newRow("vnc") << QStringLiteral("QT_QPA_PLATFORM=vnc:size=320x240:port=0")
                         << QStringLiteral("libqvnc.so") << QString();
    QTest::newRow("minimal") << QStringLiteral("QT_QPA_PLATFORM=minimal")
                             << QStringLiteral("libqminimal.so") << QString();
    QTest::newRow("offscreen") << QStringLiteral("QT_QPA_PLATFORM=offscreen")
                               << QStringLiteral("libqoffscreen.so") << QString();
    QTest::newRow("linuxfb first, offscreen next")
        << QStringLiteral("QT_QPA_PLATFORM=linuxfb;offscreen") << QStringLiteral("libqoffscreen.so")
        << QStringLiteral("/dev/fb0");
    QTest::newRow("linuxfb without a framebuffer")
        << QStringLiteral("QT_QPA_PLATFORM=linuxfb") << QString() << QStringLiteral("/dev/fb0");
    QTest::newRow("eglfs without a DRM device")
        << QStringLiteral("QT_QPA_PLATFORM=eglfs") << QString() << QStringLiteral("/dev/dri");
    QTest::newRow("stale WAYLAND_SOCKET") << QStringLiteral("WAYLAND_SOCKET=99") << QString()
                                          << QString();
    QTest::newRow("WAYLAND_SOCKET on a pipe") << QStringLiteral("WAYLAND_SOCKET=0") << QString()
                                              << QString();
    QTest::newRow("WAYLAND_SOCKET not a number")
        << QStringLiteral("WAYLAND_SOCKET=x") << QString() << QString();
  }
  void namedPlatformsStartOrSayWhy() {
    QFETCH(QString, environment);
    QFETCH(QString, runs_on);
    QFETCH(QString, needs_absent);
    if (!needs_absent.isEmpty() && QFileInfo::exists(needs_absent)) {
      QSKIP(qPrintable(needs_absent + QStringLiteral(" exists here")));
    }
    const QProcessEnvironment env = With(WithoutDisplay(Environment()), environment);
    if (runs_on.isEmpty()) {
      QProcess p;
      QVERIFY(RunToEnd(p, env));
      ExpectOneLine(p, "");
      return;
    }
    QProcess* p = StartFirst(env);
    QVERIFY(p);
    QVERIFY(PluginLoaded(p, runs_on.toLatin1()));
    // Qt aborts, where it does, as it makes the first window.
    QTest::qWait(1000);
    QCOMPARE(p->state(), QProcess::Running);
  }

  // The display's probe runs in a child (here: waiting on a stopped X
  // server). The child holds nothing of the program's: not the lock's
  // file, not its listening socket, nothing but its standard descriptors
  // and the link it reports on; and it ends when the program is killed,
  // which leaves the lock free for the next start.
  void probeChildHoldsNothingAndEndsWithTheProgram() {
    const QString display = StoppedXServer();
    if (display.isEmpty()) QSKIP("needs Xvfb");
    QProcess* p = StartFirst(With(WithoutDisplay(Environment()), QStringLiteral("DISPLAY=") + display));
    QVERIFY(p);
    const auto program = static_cast<pid_t>(p->processId());
    pid_t child = -1;
    QVERIFY(QTest::qWaitFor([&] { return (child = ChildOf(program)) > 0; }, kStartMs));
    // Standard input and output on /dev/null, standard error the pipe the
    // program reads, and past those only what the child opened itself (its
    // X connection) and the link the program gave it.
    const QStringList held = Descriptors(child);
    const QStringList program_held = Descriptors(program);
    QVERIFY(held.size() > 3);
    QCOMPARE(held[0], QStringLiteral("/dev/null"));
    QCOMPARE(held[1], QStringLiteral("/dev/null"));
    for (const QString& fd : held.mid(3)) {
      QVERIFY2(!program_held.contains(fd), qPrintable(fd + u' ' + program_held.join(u' ')));
    }
    kill(program, SIGKILL);
    QVERIFY(p->waitForFinished(kStartMs));
    // Ours now (the subreaper's), to reap once the kernel has ended it.
    QVERIFY2(QTest::qWaitFor([&] { return waitpid(child, nullptr, WNOHANG) == child; }, 10000),
             "the probe's child outlived the program");
    QVERIFY(!LockHeld(places_->LockDir()));
  }

  // What the display said goes into the one line, escaped: the X
  // server's refusal, which libxcb would print on its own, and the
  // socket's errno.
  void reasonIsInTheOneLine_data() {
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("reason");
    QTest::newRow("X refuses: no cookie")
        << QStringLiteral("DISPLAY=$AUTH_DISPLAY XAUTHORITY=/dev/null")
        << QStringLiteral("\": Authorization required, but no authorization protocol specified");
    // Which errno the last of libxcb's attempts leaves depends on the
    // host (a refused socket, no network in the test's namespace).
    QTest::newRow("no X server") << QStringLiteral("DISPLAY=:179") << QStringLiteral("\":179\": ");
    QTest::newRow("Wayland: no socket")
        << QStringLiteral("QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=/nonexistent/wayland-9")
        << QStringLiteral("\"/nonexistent/wayland-9\": No such file or directory");
    QTest::newRow("Wayland: a file that is no socket")
        << QStringLiteral("QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=") + kProgram
        << QStringLiteral("\": Connection refused");
  }
  void reasonIsInTheOneLine() {
    QFETCH(QString, environment);
    QFETCH(QString, reason);
    if (environment.contains(QLatin1String("$AUTH_DISPLAY"))) {
      const QString display = XServerWithCookie();
      if (display.isEmpty()) QSKIP("needs Xvfb and xauth");
      environment.replace(QStringLiteral("$AUTH_DISPLAY"), display);
    }
    QProcess p;
    QVERIFY(RunToEnd(p, With(WithoutDisplay(Environment()), environment)));
    ExpectOneLine(p, reason.toUtf8().constData());
  }

  // A server's refusal holds whatever the server sends: the one line shows
  // it escaped, so that nothing of it reaches the terminal as it came (a
  // title change, here), and nothing else is printed.
  void serversReasonIsShownEscaped() {
    const RefusingXServer server(178, QByteArrayLiteral("\x1b]0;pwned\x07 no entry\n"));
    QVERIFY(server.Listening());
    QProcess p;
    QVERIFY(RunToEnd(p, With(WithoutDisplay(Environment()), QStringLiteral("DISPLAY=:178"))));
    const QByteArray err = p.readAllStandardError();
    QVERIFY2(!err.contains('\x1b') && !err.contains('\x07'), err.constData());
    QCOMPARE(err, QByteArrayLiteral(
                      "voltessa: cannot start: cannot open the X display \":178\": \\x1b]0;pwned\\x07 no entry\n"));
    QCOMPARE(p.exitCode(), 1);
  }

  // DISPLAY names a screen the server does not have (":N.1" on a server
  // of one screen): the server accepts the connection, Qt would abort.
  void missingScreenGivesOneLine() {
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) QSKIP("needs an X display ($DISPLAY)");
    const qsizetype colon = display.lastIndexOf(u':');
    const qsizetype dot = display.indexOf(u'.', colon);
    if (dot > 0) display.truncate(dot);
    QProcess p;
    QVERIFY(RunToEnd(p, With(WithoutDisplay(Environment()),
                             QStringLiteral("DISPLAY=") + display + QStringLiteral(".1"))));
    ExpectOneLine(p, "has no screen 1");
  }

  // Every limit of descriptors from 0, and of address space from 64 MiB
  // in steps of 2 MiB, up to a little above the program's need: below
  // it, one line naming the limit and exit 1 (or, where not even the
  // libraries load, the dynamic linker's line), from it up a copy that
  // runs; never a signal.
  void resourceLimitsSwept_data() {
    QTest::addColumn<int>("resource");
    QTest::addColumn<qulonglong>("from");
    QTest::addColumn<qulonglong>("step");
    QTest::addColumn<qulonglong>("least");
    QTest::addColumn<QString>("named");  // %1: the limit in `unit`
    QTest::addColumn<qulonglong>("unit");
    QTest::newRow("open files") << int{RLIMIT_NOFILE} << 0ULL << 1ULL
                                << qulonglong{startup::os::kLeastOpenFiles}
                                << QStringLiteral("the limit of open files is %1 (ulimit -n)")
                                << 1ULL;
    QTest::newRow("address space") << int{RLIMIT_AS} << (64ULL << 20) << (2ULL << 20)
                                   << qulonglong{startup::os::kLeastAddressSpace}
                                   << QStringLiteral("the address-space limit is %1 MiB (ulimit -v)")
                                   << (1ULL << 20);
  }
  void resourceLimitsSwept() {
    QFETCH(int, resource);
    QFETCH(qulonglong, from);
    QFETCH(qulonglong, step);
    QFETCH(qulonglong, least);
    QFETCH(QString, named);
    QFETCH(qulonglong, unit);
#if defined(__SANITIZE_ADDRESS__)
    if (resource == RLIMIT_AS) QSKIP("AddressSanitizer's shadow memory fits in no address-space limit");
    // The sanitizers' own checks take descriptors (a pipe tells them whether
    // memory can be read): at the lowest limits they report faults of
    // their own before the program's first line runs.
    if (resource == RLIMIT_NOFILE) from = std::max<qulonglong>(from, 8);
#endif
    const auto limited = [resource](rlim_t soft, rlim_t hard = 0) {
      return [resource, soft, hard] {
        const rlimit limit{soft, std::max(soft, hard)};
        setrlimit(resource, &limit);
      };
    };
    bool program_ran = false;  // the loader's failure comes only before
    for (qulonglong value = from; value < least; value += step) {
      QProcess p;
      QVERIFY(RunToEnd(p, Environment(), limited(value)));
      const QByteArray err = p.readAllStandardError();
      const QByteArray where = QByteArray::number(value) + ": " + err;
      QVERIFY2(p.exitStatus() == QProcess::NormalExit, where.constData());
      if (!program_ran && p.exitCode() == 127 && err.contains("error while loading shared libraries")) {
        continue;
      }
      program_ran = true;
      QVERIFY2(p.exitCode() == 1 && err.count('\n') == 1, where.constData());
      const QString reason = named.arg(value / unit);
      QVERIFY2(err.startsWith("voltessa: cannot start: " + reason.toUtf8()), where.constData());
    }
    QVERIFY(program_ran);
    for (const qulonglong value : {least, least + step}) {
      QVERIFY2(StartFirst(Environment(), {}, limited(value)), QByteArray::number(value).constData());
      EndCopies();
      QVERIFY(UsePlaces(true));
    }
    // A soft limit below the need, a hard one that allows it: raised.
    QVERIFY(StartFirst(Environment(), {}, limited(least / 2, least)));
  }

  // A stack limit no thread's stack fits in (ulimit -s 1000000000): the
  // threads of the lock and of the display's probe cannot be made, and
  // the start says so in one line instead of aborting.
  void noThreadGivesOneLine() {
    QProcess p;
    QVERIFY(RunToEnd(p, Environment(), [] {
      const rlimit huge{rlim_t{1} << 40, RLIM_INFINITY};
      setrlimit(RLIMIT_STACK, &huge);
    }));
    ExpectOneLine(p, "no thread: ");
  }

  // An escape sequence in a variable must not reach the terminal.
  void controlCharactersAreShownEscaped() {
    QProcess p;
    const QString display = QStringLiteral("DISPLAY=\x1b]0;title\x07\x1b[2J\u009b" "1m:9");
    QVERIFY(RunToEnd(p, With(WithoutDisplay(Environment()), display)));
    const QByteArray err = ExpectOneLine(p, "\\x1b]0;title\\x07\\x1b[2J\\u009b1m:9");
    for (const char c : err.chopped(1)) QVERIFY2(static_cast<unsigned char>(c) >= 0x20, err);
    QVERIFY(!err.contains("\xc2\x9b"));
  }

  // No XDG_RUNTIME_DIR, and "软件更新" pressed twice, then "退出": the
  // browser is started each time, and Qt makes no runtime directory of its
  // own ($TMPDIR/runtime-USER) and says nothing about one.
  void updateButtonWritesNothingWithoutARuntimeDirectory() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) QSKIP("needs an X display ($DISPLAY)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) QSKIP("needs xdotool");
    const QString tmp = places_->Scratch() + QStringLiteral("/tmpdir");
    const QString opened = places_->Scratch() + QStringLiteral("/opened");
    // The browser's starter, first on PATH.
    const QString bin = places_->Scratch() + QStringLiteral("/bin");
    const QString browser = bin + QStringLiteral("/xdg-open");
    QVERIFY(QDir().mkpath(tmp) && QDir().mkpath(bin));
    QFile script(browser);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho \"$1\" >> '" + Name(opened) + "'\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment env = Environment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("TMPDIR"), tmp);
    env.insert(QStringLiteral("PATH"), bin + u':' + env.value(QStringLiteral("PATH")));
    QProcess* p = StartFirst(env);
    QVERIFY(p);
    const QString pid = QString::number(p->processId());
    const QString window = Xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                                    QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid})
                               .section(u'\n', 0, 0);
    QVERIFY(!window.isEmpty());
    const auto lines = [&] {
      QFile file(opened);
      return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    };
    // The buttons' centres, as Unit1.ui places them in the fixed window.
    for (int press = 1; press <= 2; ++press) {
      Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
               QStringLiteral("349"), QStringLiteral("427"), QStringLiteral("click"),
               QStringLiteral("1")});
      QTRY_COMPARE_WITH_TIMEOUT(lines(), press, kStartMs);
    }
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
             QStringLiteral("439"), QStringLiteral("427"), QStringLiteral("click"),
             QStringLiteral("1")});
    QVERIFY(p->waitForFinished(kStartMs));
    QCOMPARE(p->exitCode(), 0);
    QCOMPARE(p->readAllStandardError(), QByteArray());
    QCOMPARE(QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
  }

  // ssh -X, startx: no session bus, no XDG_RUNTIME_DIR. The program runs
  // on X, ends, and leaves no process (a bus autolaunched) and no file
  // (the bus's, Qt's runtime fallback) behind.
  void nothingLeftBehindWithoutASession() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) QSKIP("needs an X display ($DISPLAY)");
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty()) {
      QSKIP("needs dbus-launch, which an autolaunch would start");
    }
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
      QSKIP("needs xdotool, to see the window");
    }
    // Where a bus and Qt would write (/tmp/dbus-*, $TMPDIR/runtime-*,
    // ~/.dbus, ~/.cache/at-spi): a /tmp of the test's own holds HOME and
    // TMPDIR, and the cache is the test's too.
    QFile authority(qEnvironmentVariable("XAUTHORITY"));  // xvfb-run's is in /tmp
    const QByteArray cookie = authority.open(QIODevice::ReadOnly) ? authority.readAll() : "";
    QVERIFY(PrivateTmp());
    const QString home = QStringLiteral("/tmp/home");
    const QString tmp = QStringLiteral("/tmp/tmpdir");
    QVERIFY(QDir().mkpath(home) && QDir().mkpath(tmp));
    QFile copy(home + QStringLiteral("/.Xauthority"));
    QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write(cookie) == cookie.size());
    copy.close();
    const QStringList watched = {QStringLiteral("/tmp"), PasswordHome() + QStringLiteral("/.cache")};
    const QStringList files_before = FilesIn(watched, kept_dirs_);
    const QStringList children_before = OurChildren();
    QProcessEnvironment env = Environment();
    for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM"}) {
      env.remove(QString::fromLatin1(name));
    }
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("TMPDIR"), tmp);
    env.insert(QStringLiteral("XAUTHORITY"), copy.fileName());
    QProcess* p = StartFirst(env, QStringLiteral("/run/user/") + QString::number(getuid()));
    QVERIFY(p);
    QVERIFY(PluginLoaded(p, "libqxcb.so"));
    // The window is up, so Qt has looked for its buses (and a bus, had
    // one been autolaunched, has been started: its daemon is ours then).
    QVERIFY2(WindowShown(copy.fileName()), "the program showed no window");
    QVERIFY(p->state() == QProcess::Running);
    p->terminate();
    QVERIFY(p->waitForFinished(kStartMs));
    QCOMPARE(p->readAllStandardError(), QByteArray());
    QCOMPARE(OurChildren(), children_before);
    const QStringList files_after = FilesIn(watched, kept_dirs_);
    QStringList made;
    for (const QString& file : files_after) {
      if (!files_before.contains(file)) made << file;
    }
    QVERIFY2(made.isEmpty(), qPrintable(made.join(u' ')));
    QCOMPARE(files_after, files_before);
  }

 private:
  // A /tmp of this test's own, over the shared one in our private mount
  // namespace, with the X servers' sockets still in it, and the program
  // too where the build lies under /tmp (a clone there): bind mounts of
  // what was there, kept open across the mount.
  bool PrivateTmp() {
    QStringList keep = {QStringLiteral("/tmp/.X11-unix")};
    const QString program_dir = QFileInfo(kProgram).absolutePath();
    if (program_dir.startsWith(QLatin1String("/tmp/"))) keep << program_dir;
    std::vector<int> kept;
    for (const QString& dir : keep) {
      kept.push_back(open(QFile::encodeName(dir).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    const auto close_kept = qScopeGuard([&] {
      for (const int fd : kept) {
        if (fd >= 0) close(fd);
      }
    });
    if (mount("tmpfs", "/tmp", "tmpfs", 0, "mode=1777") != 0) return false;
    private_tmp_ = true;
    for (std::size_t i = 0; i < kept.size(); ++i) {
      if (kept[i] < 0) continue;
      const QByteArray from = "/proc/self/fd/" + QByteArray::number(kept[i]);
      if (!QDir().mkpath(keep[i]) || chmod(QFile::encodeName(keep[i]).constData(), 01777) != 0 ||
          mount(from.constData(), QFile::encodeName(keep[i]).constData(), nullptr, MS_BIND, nullptr) != 0) {
        return false;
      }
      kept_dirs_ << keep[i];
    }
    return true;
  }
  // An Xvfb of our own, with the options `extra`: its display (":N"), or
  // "" where there is none.
  QString StartXServer(const QStringList& extra) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) return {};
    server_ = std::make_unique<QProcess>();
    server_->start(QStringLiteral("Xvfb"), QStringList{QStringLiteral("-displayfd"),
                                                       QStringLiteral("1")} +
                                               extra +
                                               QStringList{QStringLiteral("-nolisten"),
                                                           QStringLiteral("tcp")});
    if (!server_->waitForReadyRead(kStartMs)) return {};
    return u':' + QString::fromLatin1(server_->readLine().trimmed());
  }
  // One that admits only the holders of a cookie, which the copies are
  // not given.
  QString XServerWithCookie() {
    if (QStandardPaths::findExecutable(QStringLiteral("xauth")).isEmpty()) return {};
    const QString cookies = Fill(QStringLiteral("$SCRATCH/cookies"));
    if (QProcess::execute(QStringLiteral("xauth"),
                          {QStringLiteral("-f"), cookies, QStringLiteral("add"), QStringLiteral(":0"),
                           QStringLiteral("."), QStringLiteral("0123456789abcdef0123456789abcdef")}) != 0) {
      return {};
    }
    return StartXServer({QStringLiteral("-auth"), cookies});
  }
  // One stopped: it accepts and never answers.
  QString StoppedXServer() {
    const QString display = StartXServer({});
    if (display.isEmpty()) return {};
    stopped_server_ = static_cast<pid_t>(server_->processId());
    kill(stopped_server_, SIGSTOP);
    return display;
  }
  // The copy ended normally with exit 1 and one line naming `named`.
  static QByteArray ExpectOneLine(QProcess& p, const char* named) {
    const QByteArray err = p.readAllStandardError();
    [&] {
      QCOMPARE(p.exitStatus(), QProcess::NormalExit);
      QCOMPARE(p.exitCode(), 1);
      QCOMPARE(err.count('\n'), 1);
      QVERIFY2(err.startsWith("voltessa: cannot start: "), err.constData());
      QVERIFY2(err.contains(named), err.constData());
    }();
    return err;
  }

  std::unique_ptr<QProcess> server_;
  pid_t stopped_server_ = -1;
  int listener_ = -1;
  bool private_tmp_ = false;
  QStringList kept_dirs_;  // kept in the private /tmp: not the program's doing
};

int main(int argc, char** argv) {
  g_no_namespace = test_support::EnterPrivateMountNamespace();
  // What a copy leaves running comes to us when the copy ends.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  QCoreApplication app(argc, argv);
  StartupFaultsTest tests;
  return QTest::qExec(&tests, argc, argv);
}
#include "startup_faults_test.moc"
