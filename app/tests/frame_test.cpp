// The main window centred by its frame (title bar and borders included)
// under a window manager, on an X server of this test's own: Xvfb with
// openbox, which frames windows and sets _NET_FRAME_EXTENTS only as it maps
// them. Skipped without Xvfb or openbox. The screen is 1280x1024, or the
// size VOLTESSA_TEST_SCREEN gives ("400x300": smaller than the window).
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include <poll.h>
#include <unistd.h>

#include "AppTest.h"
#include "ChildProcess.h"

namespace {

bool have_window_manager = false;

// A main window shown and framed by the window manager (which frames it
// only as it maps it), or null.
std::unique_ptr<TForm1> FramedForm() {
  auto form = NewForm();
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get()) ||
      !QTest::qWaitFor([&] { return form->frameGeometry() != form->geometry(); }, 5000)) {
    return nullptr;
  }
  return form;
}

}  // namespace

class FrameTest : public QObject {
  Q_OBJECT

 private slots:
  void mainWindowCentredByItsFrame() {
    if (!have_window_manager) QSKIP("needs Xvfb and openbox");
    const auto form = FramedForm();
    QVERIFY(form);
    const QPoint centre = form->screen()->availableGeometry().center();
    const auto off = [&] { return form->frameGeometry().center() - centre; };
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(off().x()) <= 1 && qAbs(off().y()) <= 1, 5000);
    QCOMPARE(form->size(), QSize(506, 464));
  }

  // Centred as far as the screen allows: on a screen smaller than the
  // window (the small_screen run), its top-left corner, and the title bar
  // it is moved by, stay on the screen.
  void titleBarStaysOnTheScreen() {
    if (!have_window_manager) QSKIP("needs Xvfb and openbox");
    const auto form = FramedForm();
    QVERIFY(form);
    const QRect area = form->screen()->availableGeometry();
    const QSize frame = form->frameGeometry().size();
    const QPoint centred = area.center() - QPoint(frame.width() / 2, frame.height() / 2);
    const QPoint expected(
        std::max(area.left(), std::min(centred.x(), area.right() + 1 - frame.width())),
        std::max(area.top(), std::min(centred.y(), area.bottom() + 1 - frame.height())));
    const auto off = [&] { return form->frameGeometry().topLeft() - expected; };
    // Placed once more when the frame is known: the last move counts.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(off().x()) <= 1 && qAbs(off().y()) <= 1, 5000);
    QVERIFY(area.contains(form->frameGeometry().topLeft()));
  }
};

// The display number Xvfb writes to `fd` once it listens, or -1.
int ReadDisplayNumber(int fd) {
  QByteArray text;
  pollfd p{fd, POLLIN, 0};
  char c = 0;
  while (poll(&p, 1, 10000) == 1 && read(fd, &c, 1) == 1 && c != '\n') text += c;
  bool ok = false;
  const int number = text.toInt(&ok);
  return ok ? number : -1;
}

QString ScreenSize() {
  const QString size = qEnvironmentVariable("VOLTESSA_TEST_SCREEN");
  return size.isEmpty() ? QStringLiteral("1280x1024") : size;
}

int main(int argc, char** argv) {
  ChildProcess server;
  ChildProcess manager;
  int pipe_fds[2];
  if (pipe(pipe_fds) == 0) {
    // Xvfb picks a free display itself and tells its number.
    const bool started = server.Start(
        QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QString::number(pipe_fds[1]),
         QStringLiteral("-screen"), QStringLiteral("0"),
         ScreenSize() + QStringLiteral("x24"), QStringLiteral("-nolisten"),
         QStringLiteral("tcp")});
    close(pipe_fds[1]);
    const int display = started ? ReadDisplayNumber(pipe_fds[0]) : -1;
    close(pipe_fds[0]);
    if (display >= 0) {
      qputenv("DISPLAY", QByteArray(":") + QByteArray::number(display));
      // Ready once it runs its start-up command: it has taken over the
      // screen by then (its EWMH name on the root comes earlier, while
      // a window mapped then is neither framed nor shown).
      const QTemporaryDir dir;
      const QString ready = dir.filePath(QStringLiteral("ready"));
      have_window_manager =
          dir.isValid() &&
          manager.Start(QStringLiteral("openbox"),
                        {QStringLiteral("--startup"),
                         QStringLiteral("touch ") + ready}) &&
          manager.WaitFor([&] { return QFile::exists(ready); });
    }
  }
  qputenv("QT_QPA_PLATFORM", have_window_manager ? "xcb" : "offscreen");
  return RunAppTests<FrameTest>(argc, argv);
}
#include "frame_test.moc"
