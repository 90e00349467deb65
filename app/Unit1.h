// The main window: the calculator page, the About page, the update and
// exit buttons. Its controls are described in resources/Unit1.ui and are
// members under their own names (Edit1, Button3, Memo1, ...).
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

class TForm1 : public TForm, public Ui::TForm1 {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  void FormCreate();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Edit1KeyPress(char16_t& Key);
  void Edit2KeyPress(char16_t& Key);
  void Edit3KeyPress(char16_t& Key);
};

extern TForm1* Form1;
