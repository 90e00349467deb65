// End to end on a real X display: the built program is started, its
// fields are typed into with real X input (xdotool, XTEST), "计算" is
// pressed, and the result area is read back through the X clipboard.
// A second start, as a launcher with startup notification makes it, checks
// that the launcher is told the start is over.
// Needs $DISPLAY (./test.sh runs the tests under Xvfb); skipped without.
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "PrivateLock.h"

namespace {

const QString kProgram = QStringLiteral(VOLTESSA_PROGRAM);
std::string g_no_namespace;  // why the program's lock cannot be kept apart

QString Xdotool(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  if (!p.waitForFinished(10000)) p.kill();
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void Keys(const QStringList& keys) {
  Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                      QStringLiteral("30")} + keys);
}

void Type(const QString& text) {
  Xdotool({QStringLiteral("type"), QStringLiteral("--delay"),
           QStringLiteral("30"), text});
}

// Why the program cannot be started and driven here; empty if it can.
QString Unmet() {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    return QStringLiteral("needs an X display ($DISPLAY); ./test.sh provides one with Xvfb");
  }
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
    return QStringLiteral("needs xdotool");
  }
  if (!g_no_namespace.empty()) return QString::fromStdString("needs " + g_no_namespace);
  return {};
}

// The program on this display with a lock of its own, apart from other
// tests and from a copy the user runs, and `extra` in its environment.
class Started {
 public:
  explicit Started(const QProcessEnvironment& extra = {}) : places_(true) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(extra);
    program.setProcessEnvironment(env);
    if (places_.Error().empty() && runtime_.isValid()) program.start(kProgram, {});
  }
  ~Started() {
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished();
    }
  }
  std::string Error() const { return places_.Error(); }

  // Its main window, named by the program and the build's version, once
  // it shows; empty if it does not within 10 s.
  QString Window() {
    const QString title = QRegularExpression::escape(QStringLiteral("Voltessa" VOLTESSA_VERSION_TEXT));
    QString found;
    (void)QTest::qWaitFor([&] {
      found = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                       QStringLiteral("--pid"), QString::number(program.processId()),
                       QStringLiteral("--name"), u'^' + title + u'$'});
      return !found.isEmpty();
    }, 10000);
    return found.section(u'\n', 0, 0);
  }

  QProcess program;

 private:
  test_support::PrivateLockPlaces places_;
  QTemporaryDir runtime_;
};

// The startup-notification messages sent to the root window, as a
// launcher reads them: _NET_STARTUP_INFO_BEGIN, then _NET_STARTUP_INFO,
// 20 bytes of text each, up to a NUL.
class StartupMessages : public QAbstractNativeEventFilter {
 public:
  StartupMessages() { qApp->installNativeEventFilter(this); }
  ~StartupMessages() override { qApp->removeNativeEventFilter(this); }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->format != 8) return false;
    const char* data = reinterpret_cast<const char*>(client->data.data8);
    text.append(data, static_cast<qsizetype>(qstrnlen(data, 20)));
    return false;
  }

  QByteArray text;
};

}  // namespace

class EndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void typeCalculateAndReadTheResult() {
    if (const QString unmet = Unmet(); !unmet.isEmpty()) QSKIP(qPrintable(unmet));
    Started started;
    QVERIFY2(started.Error().empty(), started.Error().c_str());
    QProcess& program = started.program;
    QVERIFY(program.waitForStarted());
    const QString window = started.Window();
    QVERIFY(!window.isEmpty());
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});

    // The focus starts in the power field.
    Keys({QStringLiteral("ctrl+a")});
    Type(QStringLiteral("2000"));
    Keys({QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
    Type(QStringLiteral("8a-,"));  // the filter keeps the digit only
    Keys({QStringLiteral("Tab"), QStringLiteral("End")});
    Type(QStringLiteral("0"));     // "0.5" becomes "0.50"
    // Memo1, then "计算".
    Keys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")});
    // Back into the result area, everything copied.
    Keys({QStringLiteral("shift+Tab"), QStringLiteral("ctrl+a"),
          QStringLiteral("ctrl+c")});

    const QString expected = QStringLiteral(
        "每日耗电花费金额：8元\n"
        "每月耗电花费金额：248元 (按31天计算，共计使用248小时)\n"
        "每年耗电花费金额：2920元 (按365天计算，共计使用2920小时)");
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), expected,
                              10000);

    // "退出" (after "计算" in the tab order) ends the program, exit code 0.
    Keys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")});
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
  }

  // Without a window manager (this display has none), closing a box
  // leaves the keyboard with the main window: X would otherwise give the
  // focus to no window, and the keys would go nowhere.
  void keyboardComesBackAfterABox() {
    if (const QString unmet = Unmet(); !unmet.isEmpty()) QSKIP(qPrintable(unmet));
    Started started;
    QVERIFY2(started.Error().empty(), started.Error().c_str());
    QVERIFY(started.program.waitForStarted());
    const QString window = started.Window();
    QVERIFY(!window.isEmpty());
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    // The box: a window of the program's shown besides those it had.
    const auto shown = [&] {
      return Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--pid"), QString::number(started.program.processId()),
                      QStringLiteral("--name"), QStringLiteral(".")})
          .split(u'\n');
    };
    const QStringList before = shown();
    const auto box = [&] {
      QStringList added = shown();
      for (const QString& w : before) added.removeAll(w);
      return added.join(u' ');
    };
    // An empty power field, then "计算": the notice box.
    Keys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace"), QStringLiteral("Tab"),
          QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
          QStringLiteral("space")});
    QTRY_VERIFY_WITH_TIMEOUT(!box().isEmpty(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(Xdotool({QStringLiteral("getwindowfocus")}), box(), 10000);
    Keys({QStringLiteral("Return")});
    QTRY_VERIFY_WITH_TIMEOUT(box().isEmpty(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(Xdotool({QStringLiteral("getwindowfocus")}), window, 10000);
    // And the keys reach the field again.
    Keys({QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"),
          QStringLiteral("shift+Tab")});
    Type(QStringLiteral("7"));
    Keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QStringLiteral("7"), 10000);
  }

  // Started by a launcher with startup notification (StartupNotify=true in
  // the desktop entry), the program tells the launcher, by the launch's
  // id, that it has started as its window shows: the launcher then ends
  // its busy cursor and its "starting" entry in the task bar.
  void launcherToldTheStartIsOver() {
    if (const QString unmet = Unmet(); !unmet.isEmpty()) QSKIP(qPrintable(unmet));
    StartupMessages messages;
    const QString id =
        QStringLiteral("voltessa-e2e-%1_TIME0").arg(QCoreApplication::applicationPid());
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("DESKTOP_STARTUP_ID"), id);
    Started started(extra);
    QVERIFY2(started.Error().empty(), started.Error().c_str());
    QVERIFY(started.program.waitForStarted());
    QVERIFY(!started.Window().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(messages.text, "remove: ID=" + id.toUtf8(), 5000);
  }
};

// The test reads the X clipboard, so it runs on the display itself when
// there is one; without one it only reports the skip.
int main(int argc, char** argv) {
  g_no_namespace = test_support::EnterPrivateMountNamespace();
  qputenv("QT_QPA_PLATFORM",
          qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
  QGuiApplication app(argc, argv);
  EndToEndTest tests;
  return QTest::qExec(&tests, argc, argv);
}
#include "e2e_test.moc"
