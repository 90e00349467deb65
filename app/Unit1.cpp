#include "Unit1.h"

#include "AboutPage.h"
#include "platform/Accessible.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "voltessa/cost.h"

QString SoftName;
QString SoftId;
const QString WebHost = QStringLiteral(VOLTESSA_WEB_HOST);
TForm1* Form1 = nullptr;

namespace {

std::u16string TextOf(const QLineEdit* edit) {
  return edit->text().toStdU16String();
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent) {
  // Set before the controls exist: changing the flags re-parents the
  // window, which would polish every control under the style sheet again.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setupUi(this);
  Label1->ensurePolished();  // the font from the window's style sheet
  FitHostLabel(Label1, WebHost, GroupBox1->width());
  SetPictureWhenShown(TabSheet2, Image1, QStringLiteral(":/about.png"));
  // Named for a screen reader by what the QR code holds.
  Image1->setAccessibleName(QStringLiteral("http://") + WebHost + u'/');
  Edit1->setFocus();

  connect(this, &TForm::Create, this, Handler(this, &TForm1::FormCreate));
  connect(Button1, &QPushButton::clicked, this,
          Handler(this, &TForm1::Button1Click));
  connect(Button2, &QPushButton::clicked, this,
          Handler(this, &TForm1::Button2Click));
  connect(Button3, &QPushButton::clicked, this,
          Handler(this, &TForm1::Button3Click));
  connect(Edit1, &TEdit::KeyPress, this, Handler(this, &TForm1::Edit1KeyPress));
  connect(Edit2, &TEdit::KeyPress, this, Handler(this, &TForm1::Edit2KeyPress));
  connect(Edit3, &TEdit::KeyPress, this, Handler(this, &TForm1::Edit3KeyPress));
}

void TForm1::FormCreate() {
  SoftId = QStringLiteral("voltessa");
  SoftName = QStringLiteral("Voltessa");
  setWindowTitle(SoftName + Edit_SoftVer->text());
  PageControl1->setTabText(PageControl1->indexOf(TabSheet1), SoftName);
}

void TForm1::Button1Click() { close(); }

void TForm1::Button2Click() {
  const QString version = Edit_SoftVer->text();
  platform::OpenUrl(QStringLiteral("http://") + WebHost +
                    QStringLiteral("/?v=") + SoftId + version);
}

void TForm1::Button3Click() {
  const voltessa::CostResult result = voltessa::CalculateCosts(
      TextOf(Edit1), TextOf(Edit2), TextOf(Edit3), voltessa::FormatSettings);
  if (result.Kind == voltessa::CostKind::EmptyInput) {
    platform::ShowNotice(QStringLiteral("输入格式有误."));
    return;
  }
  Memo1->clear();
  for (const std::u16string& line : result.Lines) {
    Memo1->appendPlainText(QString::fromStdU16String(line));
  }
  // The focus stays on "计算": a screen reader is told the new result.
  platform::Announce(this, Memo1->toPlainText());
}

void TForm1::Edit1KeyPress(char16_t& Key) {
  if (!voltessa::IsFieldChar(Key)) Key = 0;
}

void TForm1::Edit2KeyPress(char16_t& Key) {
  if (!voltessa::IsFieldChar(Key)) Key = 0;
}

void TForm1::Edit3KeyPress(char16_t& Key) {
  if (!voltessa::IsFieldChar(Key)) Key = 0;
}
