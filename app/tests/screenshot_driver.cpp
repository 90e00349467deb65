// voltessa-screenshot-driver: the program's main window on the real
// platform, stepped from standard input so that scripts/screenshots.sh can
// take a screenshot at each step. It prints the name of what is on screen,
// one line, and waits for a line on standard input before going on:
//   window   the main window as it opens
//   about    its About page
//   notice   the notice box, after "计算" with an empty power field
//   error    the error box, after "计算" with "1.5" as power
//   tariff   the 阶梯电价 page, after its "计算" for a Zhejiang household of
//            2600 度 a year and 1500 W for 4 hours at peak and 2 at valley
//   done     (then it ends)
// The boxes are the program's own, opened by pressing "计算" as a user
// would; the driver only closes them again.
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <unistd.h>

#include "TariffPage.h"
#include "Unit1.h"
#include "widgets/Application.h"
#include "startup/Prepare.h"

namespace {

// Long enough for the compositor or window manager to show what changed.
constexpr int kSettleMs = 700;

std::function<void()> next_step;

void Announce(const char* what, std::function<void()> then) {
  std::printf("%s\n", what);
  std::fflush(stdout);
  next_step = std::move(then);
}

// Calls `then` once a modal box is open and has been on screen a moment.
void WhenBoxShown(std::function<void()> then) {
  QWidget* box = QApplication::activeModalWidget();
  if (box == nullptr || box->windowHandle() == nullptr ||
      !box->windowHandle()->isExposed()) {
    QTimer::singleShot(50, [then] { WhenBoxShown(then); });
    return;
  }
  QTimer::singleShot(kSettleMs, then);
}

void CloseBox() {
  if (QWidget* box = QApplication::activeModalWidget()) box->close();
}

// Presses "计算" with `power` in the power field, from the event loop, so
// that the box's own loop runs inside it as it would for a click.
void Calculate(const QString& power) {
  Form1->PowerField()->setText(power);
  QTimer::singleShot(0, [] { Form1->CalculateButton()->click(); });
}

void Done() {
  Announce("done", [] { Form1->close(); });
}

void TariffPage() {
  auto* page = static_cast<TTariffPage*>(Form1->Pages()->widget(2));
  Form1->PowerField()->setText(QStringLiteral("1500"));
  Form1->FieldFor(TForm1::Field::Hours)->setText(QStringLiteral("6"));
  Form1->Pages()->setCurrentWidget(page);
  page->SplitField()->setText(QStringLiteral("4/2"));
  page->CalculateButton()->click();
  QTimer::singleShot(kSettleMs, [] { Announce("tariff", Done); });
}

void ErrorBox() {
  Calculate(QStringLiteral("1.5"));
  WhenBoxShown([] {
    Announce("error", [] {
      CloseBox();
      QTimer::singleShot(kSettleMs, TariffPage);
    });
  });
}

void NoticeBox() {
  Calculate(QString());
  WhenBoxShown([] {
    Announce("notice", [] {
      CloseBox();
      QTimer::singleShot(kSettleMs, ErrorBox);
    });
  });
}

void AboutPage() {
  Form1->Pages()->setCurrentWidget(Form1->AboutTab());
  QTimer::singleShot(kSettleMs, [] {
    Announce("about", [] {
      Form1->Pages()->setCurrentWidget(Form1->CalculatorPage());
      QTimer::singleShot(kSettleMs, NoticeBox);
    });
  });
}

}  // namespace

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  startup::PrepareApplication();
  startup::CreateMainWindow();

  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&input] {
    char buffer[256];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
      input.setEnabled(false);
      QCoreApplication::exit(1);  // the script went away
      return;
    }
    if (next_step) std::exchange(next_step, {})();
  });
  QTimer::singleShot(0, [] {
    QTimer::singleShot(kSettleMs, [] { Announce("window", AboutPage); });
  });
  Application->Run();
  return 0;
}
