// The instance lock on lock places of the test's own (no namespace is
// needed): one copy per user while its lock file's place is removed,
// replaced, opened to others or made later; never kept from starting by
// another user's socket; free again when its holder ends.
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "startup/linux/InstanceLock.h"

namespace {

constexpr uid_t kOtherUser = 54321;
constexpr char kName[] = "Voltessa";

QByteArray Name(const QString& path) { return QFile::encodeName(path); }

bool Run(const QString& command) {
  return std::system(Name(command).constData()) == 0;  // NOLINT: test shell
}

// The address of the abstract name `name`, and its size.
socklen_t AbstractAddress(const std::string& name, sockaddr_un* address) {
  *address = sockaddr_un{};
  address->sun_family = AF_UNIX;
  std::memcpy(address->sun_path + 1, name.data(), name.size());
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
}

// A unix socket bound in the abstract namespace, listening or not.
int BindAbstract(const std::string& name, bool listening) {
  sockaddr_un address;
  const socklen_t size = AbstractAddress(name, &address);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
      (listening && listen(fd, 8) != 0)) {
    close(fd);
    return -1;
  }
  return fd;
}

// A connection to the abstract name `name`, or -1.
int Connect(const std::string& name) {
  sockaddr_un address;
  const socklen_t size = AbstractAddress(name, &address);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Whether the listener takes the connection `fd` and closes it; closes
// `fd` either way.
bool DroppedBy(int fd) {
  pollfd closed{fd, POLLIN, 0};
  char byte = 0;
  const bool dropped = poll(&closed, 1, 20000) == 1 && read(fd, &byte, 1) == 0;
  close(fd);
  return dropped;
}

// Runs `body` in a child process that then waits to be killed; the child
// writes one byte when `body` returned true. Returns its pid, or -1.
template <class Body>
pid_t InChild(Body body) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    if (body() && write(ready[1], "1", 1) == 1) pause();
    _exit(1);
  }
  close(ready[1]);
  char byte = 0;
  const bool ok = pid > 0 && read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  if (ok) return pid;
  if (pid > 0) waitpid(pid, nullptr, 0);
  return -1;
}

// Every accept4() of the code under test comes here first (a definition
// of the program's own binds before the C library's), so that a test can
// make it fail and see when it is called.
struct Accepts {
  std::atomic<int> fail_with{0};  // an errno to fail with, 0 for none
  std::atomic<int> calls{0};
  std::array<std::atomic<std::chrono::steady_clock::rep>, 8> at{};
};
Accepts g_accepts;

void KillChild(pid_t pid) {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace

extern "C" int accept4(int fd, sockaddr* __restrict address, socklen_t* __restrict size,
                       int flags) {
  const int call = g_accepts.calls++;
  if (call < static_cast<int>(g_accepts.at.size())) {
    g_accepts.at[call] = std::chrono::steady_clock::now().time_since_epoch().count();
  }
  if (const int error = g_accepts.fail_with; error != 0) {
    errno = error;
    return -1;
  }
  return static_cast<int>(syscall(SYS_accept4, fd, address, size, flags));
}

class InstanceLockTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("run"))));
    QVERIFY(QDir().mkpath(Home()));
    places_.runtime_dir = Name(Runtime()).toStdString();
    places_.home = Name(Home()).toStdString();
    places_.socket_name = "voltessa-test/" + std::to_string(getpid()) + "/" +
                          std::to_string(++count_) + "/";
  }

  // What users, logind and cleaners do to the lock's place while the first
  // copy runs; then a second start. $RUN: the runtime directory, $HOME:
  // the home directory, $OTHER: another user's id.
  void secondStartFindsTheFirstCopy_data() {
    QTest::addColumn<bool>("runtime_dir");  // does it exist at the first start
    QTest::addColumn<QString>("change");
    QTest::newRow("lock file removed") << true << QStringLiteral("rm $RUN/Voltessa.lock");
    QTest::newRow("lock file removed and made again")
        << true << QStringLiteral("rm $RUN/Voltessa.lock && touch $RUN/Voltessa.lock");
    QTest::newRow("runtime directory removed (logind at logout)")
        << true << QStringLiteral("rm -rf $RUN");
    QTest::newRow("runtime directory renamed, a new one made")
        << true << QStringLiteral("mv $RUN $RUN.old && mkdir -m 700 $RUN");
    QTest::newRow("runtime directory opened to others") << true << QStringLiteral("chmod 755 $RUN");
    QTest::newRow("runtime directory given to another user")
        << true << QStringLiteral("chown $OTHER $RUN");
    QTest::newRow("runtime directory made after the first start (su, then desktop)")
        << false << QStringLiteral("mkdir -m 700 $RUN");
    QTest::newRow("home lock directory removed")
        << false << QStringLiteral("rm -rf $HOME/.cache/voltessa");
    QTest::newRow("cache emptied by a cleaner") << false << QStringLiteral("rm -rf $HOME/.cache/*");
  }
  void secondStartFindsTheFirstCopy() {
    QFETCH(bool, runtime_dir);
    QFETCH(QString, change);
    if (change.contains(QLatin1String("$OTHER")) && getuid() != 0) {
      QSKIP("needs root to give a directory to another user");
    }
    if (runtime_dir) QCOMPARE(mkdir(Name(Runtime()).constData(), 0700), 0);
    startup::os::InstanceLock first = startup::os::CreateInstanceLock(kName, places_);
    QVERIFY2(first.Valid(), first.Error().c_str());
    QVERIFY(!first.AlreadyExists());
    QVERIFY(Run(Filled(change)));

    startup::os::InstanceLock second = startup::os::CreateInstanceLock(kName, places_);
    QVERIFY2(second.Valid(), second.Error().c_str());
    QVERIFY(second.AlreadyExists());
  }

  // Any local user may connect to the socket. At its descriptor limit the
  // holder still takes a connection and drops it, instead of finding it
  // queued again at once, for ever; and a second start still finds it.
  void connectionDroppedAtTheDescriptorLimit() {
    const pid_t holder = InChild([this] {
      // Held until the child is killed.
      auto* lock = new startup::os::InstanceLock(startup::os::CreateInstanceLock(kName, places_));
      const rlimit limit{64, 64};
      if (!lock->Valid() || lock->AlreadyExists() || setrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return false;
      }
      while (open("/dev/null", O_RDONLY) >= 0) {
      }
      return errno == EMFILE;  // every number below the limit is taken
    });
    QVERIFY(holder > 0);
    const int client = Connect(places_.socket_name + kName);
    const bool connected = client >= 0;
    const bool dropped = connected && DroppedBy(client);

    startup::os::InstanceLock second = startup::os::CreateInstanceLock(kName, places_);
    KillChild(holder);
    QVERIFY(connected);
    QVERIFY2(dropped, "the holder never took the connection");
    QVERIFY2(second.Valid(), second.Error().c_str());
    QVERIFY(second.AlreadyExists());
  }

  // An accept error that every attempt meets again (no memory; no
  // descriptor, where the one in reserve does not help either): the
  // attempts are spaced by pauses that grow, instead of following each
  // other at once; once the error is gone, connections are dropped again.
  void acceptErrorsAreWaitedOut_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("pauses");  // among the first 8 attempts
    QTest::newRow("ENOMEM") << ENOMEM << 7;
    QTest::newRow("EMFILE, each time with the reserve too") << EMFILE << 3;
  }
  void acceptErrorsAreWaitedOut() {
    QFETCH(int, error);
    QFETCH(int, pauses);
    g_accepts.calls = 0;
    g_accepts.fail_with = error;
    startup::os::InstanceLock lock = startup::os::CreateInstanceLock(kName, places_);
    QVERIFY2(lock.Valid(), lock.Error().c_str());
    const int client = Connect(places_.socket_name + kName);
    QVERIFY(client >= 0);
    const int last = static_cast<int>(g_accepts.at.size()) - 1;
    QTRY_VERIFY_WITH_TIMEOUT(g_accepts.calls > last, 10000);
    g_accepts.fail_with = 0;
    // The pauses: 10 ms, then each twice the one before.
    const std::chrono::steady_clock::duration spent(g_accepts.at[last] - g_accepts.at[0]);
    QVERIFY2(spent >= std::chrono::milliseconds(10 * ((1 << pauses) - 1)),
             qPrintable(QString::number(spent.count()) + QStringLiteral(" ns")));
    QVERIFY(DroppedBy(client));
  }

  // The abstract namespace has no permissions: a name taken by another
  // user, or bound and never listened on, must not keep the user from
  // starting. The lock file decides then.
  void socketNameTakenByOthersIsPassedOver_data() {
    QTest::addColumn<bool>("other_user");
    QTest::addColumn<bool>("listening");
    QTest::newRow("another user listens") << true << true;
    QTest::newRow("bound, nobody listens") << false << false;
  }
  void socketNameTakenByOthersIsPassedOver() {
    QFETCH(bool, other_user);
    QFETCH(bool, listening);
    if (other_user && getuid() != 0) QSKIP("needs root to act as another user");
    QCOMPARE(mkdir(Name(Runtime()).constData(), 0700), 0);
    const std::string name = places_.socket_name + kName;
    const pid_t squatter = InChild([&] {
      if (other_user && (setresgid(kOtherUser, kOtherUser, kOtherUser) != 0 ||
                         setresuid(kOtherUser, kOtherUser, kOtherUser) != 0)) {
        return false;
      }
      return BindAbstract(name, listening) >= 0;
    });
    QVERIFY(squatter > 0);
    // Moved, as a lock kept somewhere is: the file goes with it.
    auto lock = std::make_unique<startup::os::InstanceLock>(
        startup::os::CreateInstanceLock(kName, places_));
    KillChild(squatter);
    QVERIFY2(lock->Valid(), lock->Error().c_str());
    QVERIFY(!lock->AlreadyExists());
    // Still one copy: the file holds.
    startup::os::InstanceLock second = startup::os::CreateInstanceLock(kName, places_);
    QVERIFY(second.AlreadyExists());
  }

  // Both keys go with their holder, however it ends.
  void keysEndWithTheHolder_data() {
    QTest::addColumn<bool>("sigkill");
    QTest::newRow("holder killed with SIGKILL") << true;
    QTest::newRow("lock destroyed") << false;
  }
  void keysEndWithTheHolder() {
    QFETCH(bool, sigkill);
    QCOMPARE(mkdir(Name(Runtime()).constData(), 0700), 0);
    if (sigkill) {
      const pid_t holder = InChild([&] {
        static startup::os::InstanceLock held = startup::os::CreateInstanceLock(kName, places_);
        return held.Valid() && !held.AlreadyExists();
      });
      QVERIFY(holder > 0);
      QVERIFY(startup::os::CreateInstanceLock(kName, places_).AlreadyExists());
      KillChild(holder);
    } else {
      auto held = std::make_unique<startup::os::InstanceLock>(
          startup::os::CreateInstanceLock(kName, places_));
      QVERIFY(held->Valid() && !held->AlreadyExists());
      QVERIFY(startup::os::CreateInstanceLock(kName, places_).AlreadyExists());
      held.reset();
    }
    // Where the file's place is gone too, only the socket could stop it.
    QVERIFY(Run(Filled(QStringLiteral("rm -rf $RUN && mkdir -m 700 $RUN"))));
    startup::os::InstanceLock next = startup::os::CreateInstanceLock(kName, places_);
    QVERIFY2(next.Valid(), next.Error().c_str());
    QVERIFY(!next.AlreadyExists());
  }

  // An entry larger than the first buffer is read all the same, not taken
  // for a user without a password entry (getpwuid_r's ERANGE).
  void passwordEntryLargerThanTheBufferIsRead() {
    std::string ours_error;
    const std::string ours = startup::os::PasswordHome(getuid(), &ours_error);
    QVERIFY2(!ours.empty(), ours_error.c_str());
    for (const std::size_t first : {std::size_t{1}, std::size_t{8}, std::size_t{64}}) {
      std::string error;
      QCOMPARE(startup::os::PasswordHome(getuid(), &error, first), ours);
      QVERIFY2(error.empty(), error.c_str());
    }
  }

 private:
  QString Runtime() const { return dir_->filePath(QStringLiteral("run/uid")); }
  QString Home() const { return dir_->filePath(QStringLiteral("home")); }
  QString Filled(QString command) const {
    return command.replace(QStringLiteral("$RUN"), Runtime())
        .replace(QStringLiteral("$HOME"), Home())
        .replace(QStringLiteral("$OTHER"), QString::number(kOtherUser));
  }

  std::unique_ptr<QTemporaryDir> dir_;
  startup::os::LockPlaces places_;
  int count_ = 0;
};

QTEST_GUILESS_MAIN(InstanceLockTest)
#include "instance_lock_test.moc"
