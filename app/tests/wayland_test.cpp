// The program as a native Wayland client under Qt's own title bar, on a
// headless weston started for this test (weston draws no title bars, so Qt
// does, with a maximize button whatever the window's hints). The window
// maps at its fixed size; what the title bar's maximize button asks for
// leaves it, and the message boxes, at their size and the program running;
// both boxes are children of the main window's toplevel;
// a second copy ends with exit code 0. Skipped without weston.
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>

#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "AppTest.h"
#include "ChildProcess.h"
#include "PrivateLock.h"

namespace {

const QString kProgram = QStringLiteral(VOLTESSA_PROGRAM);

// A headless weston of our own, on a socket in a private runtime directory.
class Weston {
 public:
  bool Start() {
    if (!dir_.isValid()) return false;
    chmod(QFile::encodeName(dir_.path()).constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path()));
    return process_.Start(QStringLiteral("weston"),
                          {QStringLiteral("--backend=headless-backend.so"),
                           QStringLiteral("--use-pixman"),
                           QStringLiteral("--no-config"),
                           QStringLiteral("--idle-time=0"),
                           QStringLiteral("--width=1280"),
                           QStringLiteral("--height=1024"),
                           QStringLiteral("--socket=") + QLatin1String(kSocket),
                           QStringLiteral("--log=") + dir_.filePath(QStringLiteral("weston.log"))}) &&
           process_.WaitFor([this] { return QFile::exists(SocketPath()); });
  }

  QString SocketPath() const { return dir_.filePath(QLatin1String(kSocket)); }

 private:
  static constexpr char kSocket[] = "voltessa-test";
  QTemporaryDir dir_;
  ChildProcess process_;
};

Weston* compositor = nullptr;  // running, or null when there is none
std::string g_no_namespace;    // why the copies can have no lock of their own

// What Qt's title bar does when its maximize button is clicked.
void ClickMaximize(QWidget* window) {
  QWindow* handle = window->windowHandle();
  handle->setWindowStates(handle->windowStates() ^ Qt::WindowMaximized);
}

// The window is back within its limits and not maximized. It is repainted
// meanwhile, as the title bar is when clicked: a frame committed at a size
// the compositor did not configure is what ends the connection.
void CheckRestored(QWidget* window, QSize minimum, QSize maximum) {
  const auto restored = [&] {
    window->update();
    const QSize size = window->size();
    return !(window->windowHandle()->windowStates() & Qt::WindowMaximized) &&
           window->minimumSize() == minimum && window->maximumSize() == maximum &&
           size.boundedTo(maximum) == size && size.expandedTo(minimum) == size;
  };
  QTRY_VERIFY_WITH_TIMEOUT(restored(), 5000);
  for (int i = 0; i < 10; ++i) {  // time for a late protocol error to end us
    window->update();
    QTest::qWait(30);
  }
}

}  // namespace

class WaylandTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    if (compositor == nullptr) QSKIP("needs weston (Debian package weston)");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    form_ = NewForm();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  void cleanup() { form_.reset(); }

  void windowMapsAtItsFixedSize() {
    QCOMPARE(form_->size(), QSize(506, 464));
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    // Qt's own title bar and border lie around the client area.
    const QRect frame = form_->frameGeometry();
    QVERIFY2(frame.height() > form_->height(), "no title bar");
  }

  void maximizeLeavesTheWindowAsItWas() {
    for (int i = 0; i < 2; ++i) {
      ClickMaximize(form_.get());
      CheckRestored(form_.get(), QSize(506, 464), QSize(506, 464));
      QCOMPARE(form_->size(), QSize(506, 464));
    }
  }

  void maximizeLeavesAMessageBoxAsItWas() {
    BoxRecorder boxes;
    boxes.on_box = [](TMessageBox& box) {
      box.show();
      QVERIFY(QTest::qWaitForWindowExposed(&box));
      const QSize minimum = box.minimumSize(), maximum = box.maximumSize();
      ClickMaximize(&box);
      CheckRestored(&box, minimum, maximum);
      box.hide();
    };
    form_->PowerField()->clear();
    QTest::mouseClick(form_->CalculateButton(), Qt::LeftButton);
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
  }

  // Both boxes are children of the main window's toplevel, so that the
  // compositor keeps them in front of it: the driver of the screenshots
  // opens them as a user would, its protocol traced by WAYLAND_DEBUG.
  void boxesAreChildrenOfTheWindow() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    QProcess driver;
    driver.setProcessEnvironment(env);
    driver.start(QStringLiteral(VOLTESSA_SCREENSHOT_DRIVER), {});
    const auto stop = qScopeGuard([&] {
      driver.kill();
      driver.waitForFinished();
    });
    QByteArray trace;
    // Steps to `step`; returns how many toplevels were given a parent.
    const auto step_to = [&](const QByteArray& step) {
      QByteArray said;
      while (!said.contains(step + '\n') && driver.waitForReadyRead(10000)) {
        said += driver.readAllStandardOutput();
      }
      driver.waitForReadyRead(300);  // the rest of the box's requests
      trace += driver.readAllStandardError();
      driver.write("\n");
      return said.contains(step + '\n') ? trace.count(".set_parent(xdg_toplevel@") : -1;
    };
    QCOMPARE(step_to("window"), 0);
    QCOMPARE(step_to("about"), 0);
    QCOMPARE(step_to("notice"), 1);
    QCOMPARE(step_to("error"), 2);
  }

  // The program itself, started twice beside this test's own window.
  void secondCopyEndsWithExitCodeZero() {
    // Its own lock, apart from other tests and from a copy the user runs.
    if (!g_no_namespace.empty()) QSKIP(("needs " + g_no_namespace).c_str());
    const test_support::PrivateLockPlaces places(true);
    QVERIFY2(places.Error().empty(), places.Error().c_str());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), compositor->SocketPath());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    env.remove(QStringLiteral("DISPLAY"));
    // The first configure from the compositor: the window is mapped.
    env.insert(QStringLiteral("QT_LOGGING_RULES"),
               QStringLiteral("qt.qpa.wayland=true"));
    QProcess first;
    first.setProcessEnvironment(env);
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.start(kProgram, {});
    const auto stop = qScopeGuard([&] {
      first.kill();
      first.waitForFinished();
    });
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT(
        (output += first.readAll()).contains("Applied pending xdg_toplevel configure"),
        10000);

    QProcess second;
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    second.setProcessEnvironment(env);
    second.start(kProgram, {});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);

    first.terminate();
    QVERIFY(first.waitForFinished(30000));
    output += first.readAll();
    QVERIFY2(!output.contains("fatal error"), output.constData());
  }

  // Fontconfig loads on a thread of its own beside Qt's start only where
  // that start changes nothing in the environment, since getenv() beside
  // setenv() or unsetenv() is undefined: env_watch.cpp, preloaded, tells
  // of every change beside the load, and of Qt's connection to the
  // compositor while it is open. In a plain session the load runs beside
  // Qt's start and sees no change. Where the start would change it, no
  // load runs on another thread: a connection handed down in
  // WAYLAND_SOCKET (libwayland-client takes it out of the environment as
  // Qt connects), a launcher's DESKTOP_STARTUP_ID (which the xcb plugin
  // and GTK remove), a desktop whose theme plugin may load (Qt's GTK 3
  // theme sets XCURSOR_* on Wayland).
  void environmentStandsStillBesideTheFontLoad_data() {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("beside_start");
    QTest::newRow("plain session") << QString() << QString() << true;
    QTest::newRow("WAYLAND_SOCKET") << QStringLiteral("WAYLAND_SOCKET") << QString() << false;
    QTest::newRow("DESKTOP_STARTUP_ID")
        << QStringLiteral("DESKTOP_STARTUP_ID") << QStringLiteral("voltessa-test_TIME0") << false;
    QTest::newRow("empty DESKTOP_STARTUP_ID")
        << QStringLiteral("DESKTOP_STARTUP_ID") << QString() << false;
    QTest::newRow("GNOME") << QStringLiteral("XDG_CURRENT_DESKTOP") << QStringLiteral("GNOME")
                           << false;
    QTest::newRow("theme named") << QStringLiteral("QT_QPA_PLATFORMTHEME")
                                 << QStringLiteral("gtk3") << false;
  }

  void environmentStandsStillBesideTheFontLoad() {
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(bool, beside_start);
    if (!g_no_namespace.empty()) QSKIP(("needs " + g_no_namespace).c_str());
    const test_support::PrivateLockPlaces places(true);
    QVERIFY2(places.Error().empty(), places.Error().c_str());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET", "DESKTOP_STARTUP_ID",
                             "QT_QPA_PLATFORMTHEME", "QT_PLUGIN_PATH", "SNAP",
                             "XDG_CURRENT_DESKTOP", "KDE_FULL_SESSION",
                             "GNOME_DESKTOP_SESSION_ID", "DESKTOP_SESSION"}) {
      env.remove(QString::fromLatin1(name));
    }
    // Not close-on-exec: the program inherits it.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const auto close_fd = qScopeGuard([fd] { close(fd); });
    if (variable == QLatin1String("WAYLAND_SOCKET")) {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      const QByteArray path = QFile::encodeName(compositor->SocketPath());
      std::memcpy(address.sun_path, path.constData(), path.size());
      QVERIFY(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
      env.remove(QStringLiteral("WAYLAND_DISPLAY"));
      value = QString::number(fd);
    }
    if (!variable.isEmpty()) env.insert(variable, value);
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VOLTESSA_ENV_WATCH));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.qpa.wayland=true"));
    QProcess copy;
    copy.setProcessEnvironment(env);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    copy.start(kProgram, {});
    const auto stop = qScopeGuard([&] {
      copy.kill();
      copy.waitForFinished();
    });
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT(
        (output += copy.readAll()).contains("Applied pending xdg_toplevel configure"), 15000);
    copy.terminate();
    QVERIFY(copy.waitForFinished(30000));
    output += copy.readAll();
    QVERIFY2(!output.contains("beside the font load"), output.constData());
    QVERIFY2(output.contains("the font load began") == beside_start, output.constData());
    QVERIFY2(output.contains("Qt connects while the fonts load") == beside_start,
             output.constData());
  }

 private:
  std::unique_ptr<TForm1> form_;
};

int main(int argc, char** argv) {
  g_no_namespace = test_support::EnterPrivateMountNamespace();
  Weston weston;
  if (weston.Start()) {
    compositor = &weston;
    qputenv("WAYLAND_DISPLAY", QFile::encodeName(weston.SocketPath()));
    qputenv("QT_QPA_PLATFORM", "wayland");
  } else {
    qputenv("QT_QPA_PLATFORM", "offscreen");  // only to report the skips
  }
  return RunAppTests<WaylandTest>(argc, argv);
}
#include "wayland_test.moc"
