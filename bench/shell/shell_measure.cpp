// Measures, on whatever display Qt is given (run it under xvfb-run):
//  - the heap and resident memory that 6000 error boxes, each opened and
//    closed, leave behind;
//  - how long a 1 MB and a 10 MB paste into a field take, a key typed
//    after them, then 计算: digits (a result) and letters (the error box
//    quoting the whole text).
// Not a test: the figures go into the notes. `voltessa-shell-measure paste`
// measures the pastes only, `boxes` the boxes only, `big-boxes` one error box
// each quoting 10 MB of one letter, of words and of lines.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "Unit1.h"
#include "widgets/Application.h"
#include "widgets/Dialogs.h"
#include "startup/Prepare.h"

namespace {

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

double HeapKb() { return static_cast<double>(mallinfo2().uordblks) / 1024.0; }

// Closes the modal box as soon as it is shown (and painted once).
void CloseNextBoxWhenShown() {
  QTimer::singleShot(0, [] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      static_cast<QDialog*>(box)->accept();
    } else {
      CloseNextBoxWhenShown();
    }
  });
}

void MeasureBoxes() {
  const auto open_close = [](int count) {
    for (int i = 0; i < count; ++i) {
      CloseNextBoxWhenShown();
      widgets::ShowError(QStringLiteral("'abc' is not a valid floating point value"));
    }
  };
  open_close(100);  // caches, fonts, the style's first use
  malloc_trim(0);
  const double heap = HeapKb();
  const long rss = ResidentKb();
  // Twice 3000: growth that goes on per box shows as twice the first half.
  for (int boxes : {3000, 6000}) {
    open_close(3000);
    const double heap_after = HeapKb();
    const long rss_after = ResidentKb();
    malloc_trim(0);
    std::printf("%d error boxes: heap in use %+.1f KB (%.3f KB per box), "
                "resident %+ld KB, after malloc_trim %+ld KB\n",
                boxes, heap_after - heap, (heap_after - heap) / boxes,
                rss_after - rss, ResidentKb() - rss);
  }
}

void MeasurePaste(TForm1& form, int megabytes, const QString& name,
                  const QString& text) {
  form.PowerField()->setText(QStringLiteral("1000"));
  QApplication::processEvents();
  QGuiApplication::clipboard()->setText(text);
  form.PowerField()->setFocus();
  form.PowerField()->selectAll();
  QElapsedTimer timer;
  timer.start();
  QKeyEvent ctrl_v(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  QApplication::sendEvent(form.PowerField(), &ctrl_v);
  form.repaint();
  const qint64 paste_ms = timer.elapsed();
  const int kept = static_cast<int>(form.PowerField()->text().size());
  // The event loop left to itself for 3 s (the text cursor blinks): the
  // longest time it could not answer the user.
  qint64 longest_ms = 0;
  for (QElapsedTimer idle, step; (idle.isValid() || (idle.start(), true)) &&
                                 idle.elapsed() < 3000;) {
    step.start();
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    longest_ms = std::max(longest_ms, step.elapsed());
  }
  timer.restart();
  QKeyEvent key(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
  QApplication::sendEvent(form.PowerField(), &key);
  form.repaint();
  const qint64 key_ms = timer.elapsed();
  QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QApplication::sendEvent(form.PowerField(), &back);
  CloseNextBoxWhenShown();
  timer.restart();
  form.CalculateButton()->click();
  form.repaint();
  QApplication::processEvents();
  const qint64 press_ms = timer.elapsed();
  std::printf("%d MB of %s: paste %lld ms (%d characters kept), longest busy "
              "event loop in the 3 s after it %lld ms, a key typed after it %lld ms, "
              "计算 %lld ms, resident %ld MB\n",
              megabytes, qPrintable(name), static_cast<long long>(paste_ms), kept,
              static_cast<long long>(longest_ms),
              static_cast<long long>(key_ms),
              static_cast<long long>(press_ms), ResidentKb() / 1024);
}

// One error box quoting `text`, from ShowError until it has been shown.
void MeasureBigBox(const QString& name, const QString& text) {
  CloseNextBoxWhenShown();
  QElapsedTimer timer;
  timer.start();
  widgets::ShowError(text);
  std::printf("error box quoting %lld characters of %s: %lld ms, resident %ld MB\n",
              static_cast<long long>(text.size()), qPrintable(name),
              static_cast<long long>(timer.elapsed()), ResidentKb() / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  startup::PrepareApplication();
  startup::CreateMainWindow();
  Form1->show();
  Form1->activateWindow();
  QApplication::processEvents();
  const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (only.isEmpty() || only == QStringLiteral("boxes")) MeasureBoxes();
  if (only == QStringLiteral("boxes")) return 0;
  if (only != QStringLiteral("paste")) {
    const int size = 10 * 1024 * 1024;
    MeasureBigBox(QStringLiteral("one letter"), QString(size, u'x'));
    MeasureBigBox(QStringLiteral("words"), QStringLiteral("word ").repeated(size / 5));
    MeasureBigBox(QStringLiteral("lines"), QStringLiteral("line\n").repeated(size / 5));
  }
  if (only == QStringLiteral("big-boxes")) return 0;
  for (int megabytes : {1, 10}) {
    const int size = megabytes * 1024 * 1024;
    MeasurePaste(*Form1, megabytes, QStringLiteral("digits"),
                 QString(size - 1, u'0') + u'5');
    MeasurePaste(*Form1, megabytes, QStringLiteral("letters"), QString(size, u'x'));
  }
  return 0;
}
