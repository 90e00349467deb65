// Shared by the desktop program's Qt Test units: a main() that prepares the
// application object through the program's own start-up, a fresh main
// window made by it, and a recorder for the message boxes (which are then
// not run modally).
#pragma once

#include <QAbstractButton>
#include <QMessageBox>
#include <QStringList>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

#include "Unit1.h"
#include "widgets/Application.h"
#include "widgets/Dialogs.h"
#include "startup/Prepare.h"

// The fields as a column of a data-driven test.
Q_DECLARE_METATYPE(TForm1::Field)

// A main window as the start-up leaves it: created by the program's own
// step, creation handler run, the main form unless another test's is still
// open. The test owns it; Form1 is cleared so that nothing reaches it once
// the test has deleted it.
inline std::unique_ptr<TForm1> NewForm() {
  startup::CreateMainWindow();
  return std::unique_ptr<TForm1>(std::exchange(Form1, nullptr));
}

// The same, shown and active, as the user first sees it.
inline std::unique_ptr<TForm1> NewShownForm() {
  auto form = NewForm();
  form->show();
  if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
  return form;
}

// What a message box showed, recorded in place of running it.
struct ShownBox {
  QMessageBox::Icon icon;
  QString title;
  QString text;
  QStringList buttons;
  QWidget* owner;
};

class BoxRecorder {
 public:
  BoxRecorder() {
    widgets::SetMessageBoxHook([this](TMessageBox& box) {
      QStringList buttons;
      for (QAbstractButton* b : box.buttons()) buttons << b->text();
      boxes.push_back({box.icon(), box.windowTitle(), box.text(), buttons,
                       box.parentWidget()});
      if (on_box) on_box(box);
    });
  }
  ~BoxRecorder() { widgets::SetMessageBoxHook({}); }
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  std::vector<ShownBox> boxes;
  std::function<void(TMessageBox&)> on_box;  // optional look at the box
};

// Runs the tests of `TestClass` with the application object prepared by
// the program's start-up.
template <class TestClass>
int RunAppTests(int argc, char** argv) {
  TApplication app(argc, argv);
  startup::PrepareApplication();
  TestClass tests;
  return QTest::qExec(&tests, argc, argv);
}

#define VOLTESSA_APP_TEST_MAIN(TestClass) \
  int main(int argc, char** argv) { return RunAppTests<TestClass>(argc, argv); }
