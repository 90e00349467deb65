// One copy per session, checked on the real program: a second start ends
// at once with exit code 0 while the first runs; once the first has ended,
// however it ended, a new start succeeds. Each test has its own runtime
// directory, so the tests do not see each other's lock.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kProgram = QStringLiteral(VOLTESSA_PROGRAM);

// Whether some process holds the lock file in `dir`.
bool LockHeld(const QString& dir) {
  const QByteArray path = (dir + QStringLiteral("/Voltessa.lock")).toLocal8Bit();
  const int fd = open(path.constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
  close(fd);
  return held;
}

QProcessEnvironment WithoutDisplay(QProcessEnvironment env) {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    env.remove(QString::fromLatin1(name));
  }
  return env;
}

// Runs a copy that is expected to end by itself.
bool RunToEnd(QProcess& p, const QProcessEnvironment& env) {
  p.setProcessEnvironment(env);
  p.start(kProgram, {});
  return p.waitForFinished(5000);
}

}  // namespace

class InstanceTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    runtime_ = std::make_unique<QTemporaryDir>();
    QVERIFY(runtime_->isValid());
  }
  void cleanup() {
    for (auto& p : running_) {
      p->kill();
      p->waitForFinished();
    }
    running_.clear();
    runtime_.reset();
  }

  void secondCopyEndsAtOnceWhileTheFirstRuns() {
    QProcess* first = StartFirst();
    QProcess second;
    QVERIFY(RunToEnd(second, Environment()));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(second.readAllStandardOutput(), QByteArray());
    QCOMPARE(first->state(), QProcess::Running);
  }

  // The second copy must not need a display: it ends before connecting.
  void secondCopyEndsEvenWithoutADisplay() {
    StartFirst();
    QProcess second;
    QVERIFY(RunToEnd(second, WithoutDisplay(Environment())));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(second.readAllStandardError(), QByteArray());
  }

  void newStartSucceedsAfterTheFirstEnds_data() {
    QTest::addColumn<bool>("sigkill");
    QTest::newRow("ended") << false;
    QTest::newRow("killed with SIGKILL") << true;
  }
  void newStartSucceedsAfterTheFirstEnds() {
    QFETCH(bool, sigkill);
    QProcess* first = StartFirst();
    if (sigkill) {
      first->kill();
    } else {
      first->terminate();
    }
    QVERIFY(first->waitForFinished(5000));
    QVERIFY(!LockHeld(runtime_->path()));
    QProcess* next = StartFirst();
    QCOMPARE(next->state(), QProcess::Running);
  }

  void withoutADisplayItSaysSoAndExitsOne() {
    QProcess p;
    QVERIFY(RunToEnd(p, WithoutDisplay(Environment())));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    const QByteArray err = p.readAllStandardError();
    QCOMPARE(err.count('\n'), 1);
    QVERIFY(err.startsWith("voltessa: "));
    QVERIFY(err.contains("display"));
  }

  // Without $XDG_RUNTIME_DIR the lock lives in a private directory of ours
  // under the temporary directory; one not ours is refused.
  void fallbackDirectoryIsPrivate() {
    QProcessEnvironment env = Environment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("TMPDIR"), runtime_->path());
    const QString dir =
        runtime_->path() + QStringLiteral("/voltessa-") + QString::number(getuid());

    auto first = std::make_unique<QProcess>();
    first->setProcessEnvironment(env);
    first->start(kProgram, {});
    QTRY_VERIFY_WITH_TIMEOUT(LockHeld(dir), 5000);
    struct stat st;
    QCOMPARE(stat(QFile::encodeName(dir).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0700u);
    first->kill();
    first->waitForFinished();

    // Opened up to others: no lock there; the program ends silently.
    QCOMPARE(chmod(QFile::encodeName(dir).constData(), 0755), 0);
    QProcess refused;
    QVERIFY(RunToEnd(refused, env));
    QCOMPARE(refused.exitCode(), 0);
  }

 private:
  QProcessEnvironment Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_->path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
  }
  // Starts a copy and waits until it holds the lock.
  QProcess* StartFirst() {
    running_.push_back(std::make_unique<QProcess>());
    QProcess* p = running_.back().get();
    p->setProcessEnvironment(Environment());
    p->start(kProgram, {});
    [&] { QTRY_VERIFY_WITH_TIMEOUT(LockHeld(runtime_->path()), 5000); }();
    return p;
  }

  std::unique_ptr<QTemporaryDir> runtime_;
  std::vector<std::unique_ptr<QProcess>> running_;
};

QTEST_GUILESS_MAIN(InstanceTest)
#include "instance_test.moc"
