// End to end on a real X display: the built program is started, its
// fields are typed into with real X input (xdotool, XTEST), "计算" is
// pressed, and the result area is read back through the X clipboard.
// Needs $DISPLAY (./test.sh runs the tests under Xvfb); skipped without.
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

}  // namespace

class EndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void typeCalculateAndReadTheResult() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
      QSKIP("needs an X display ($DISPLAY); ./test.sh provides one with Xvfb");
    }
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
      QSKIP("needs xdotool");
    }
    // Its own lock, apart from other tests and from a copy the user runs.
    if (!g_no_namespace.empty()) QSKIP(("needs " + g_no_namespace).c_str());
    const test_support::PrivateLockPlaces places(true);
    QVERIFY2(places.Error().empty(), places.Error().c_str());
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(kProgram, {});
    QVERIFY(program.waitForStarted());
    const auto stop = qScopeGuard([&] {
      if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
      }
    });

    // The window's title: the program's name and the build's version.
    const QString title = QRegularExpression::escape(QStringLiteral("Voltessa" VOLTESSA_VERSION_TEXT));
    QString window;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(window = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                            QStringLiteral("--pid"), QString::number(program.processId()),
                            QStringLiteral("--name"),
                            u'^' + title + u'$'}))
             .isEmpty(),
        10000);
    window = window.section(u'\n', 0, 0);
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
