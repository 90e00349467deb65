// The main window: the calculator page, the About page, the update and
// exit buttons. Its controls are described in resources/Unit1.ui and kept
// in the private `ui`, as in Qt's Designer-form examples; tests and tools
// that drive the window reach them by their role:
//
//   form.PowerField()->setText(u"60"_s);
//   form.CalculateButton()->click();
//   form.ResultArea()->toPlainText()  // the three result lines
#pragma once

#include <QString>

#include "widgets/Form.h"
#include "ui_Unit1.h"

// The program title and its identifier in the update address; set when
// the main window is created.
extern QString SoftName;
extern QString SoftId;
// The host of the maker's web site, fixed at build time.
extern const QString WebHost;

class TForm1 : public TForm {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  void FormCreate();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  // Serves all three fields.
  void Edit1KeyPress(char16_t& Key);

  // The calculator page: the three fields in their order on the page, the
  // prompt label beside each, the explanation below them, the button and
  // the result lines.
  enum class Field { Power, Hours, Price };
  TEdit* FieldFor(Field field) const;
  QLabel* PromptFor(Field field) const;
  TEdit* PowerField() const { return ui.Edit1; }
  QLabel* Explanation() const { return ui.Label5; }
  QPushButton* CalculateButton() const { return ui.Button3; }
  QPlainTextEdit* ResultArea() const { return ui.Memo1; }
  // The pages and the controls around them.
  QTabWidget* Pages() const { return ui.PageControl1; }
  QWidget* CalculatorPage() const { return ui.TabSheet1; }
  QWidget* AboutTab() const { return ui.TabSheet2; }
  QLabel* HostLabel() const { return ui.Label1; }
  QLabel* AboutPicture() const { return ui.Image1; }
  QPushButton* UpdateButton() const { return ui.Button2; }
  QPushButton* ExitButton() const { return ui.Button1; }
  // The hidden field that holds the version text.
  QLineEdit* VersionField() const { return ui.Edit_SoftVer; }

 private:
  Ui::TForm1 ui;
};

extern TForm1* Form1;
