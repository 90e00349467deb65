#include "Unit1.h"

#include <array>
#include <cstddef>

#include "AboutPage.h"
#include "TariffPage.h"
#include "widgets/Application.h"
#include "platform/Locale.h"
#include "platform/Shell.h"
#include "voltessa/cost.h"
#include "widgets/Accessible.h"
#include "widgets/Dialogs.h"
#include "widgets/FieldTip.h"

QString SoftName;
QString SoftId;
const QString WebHost = QStringLiteral(VOLTESSA_WEB_HOST);
TForm1* Form1 = nullptr;

namespace {

std::u16string TextOf(const QLineEdit* edit) {
  return edit->text().toStdU16String();
}

// What the About page shows, told as it is opened.
QString AboutSummary() {
  return QStringLiteral("网站：%1。图片是网站地址 http://%1/ 的二维码。").arg(WebHost);
}

// What a field takes, for the tip of a refused key: the digits and the
// decimal separator the price is read with.
QString RefusalTip() {
  return QStringLiteral("只能输入数字和小数点“%1”")
      .arg(QChar(platform::FormatSettings.DecimalSeparator));
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent) {
  // Set before the controls exist: changing the flags re-parents the
  // window, which would polish every control under the style sheet again.
  // The window has one size: on Windows that takes the thin frame of a
  // dialog, since a resizable frame lets wine's window manager maximize it
  // (elsewhere the fixed size tells the window manager).
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  ui.setupUi(this);
  AddTariffPage(ui.PageControl1, ui.Edit1, ui.Edit2);
  ui.Label1->ensurePolished();  // the font from the window's style sheet
  FitHostLabel(ui.Label1, WebHost, ui.GroupBox1->width());
  SetPictureWhenShown(ui.TabSheet2, ui.Image1, QStringLiteral(":/about.png"));
  // Named for a screen reader by what the QR code holds.
  ui.Image1->setAccessibleName(QStringLiteral("http://") + WebHost + u'/');
  ui.Image1->setAccessibleDescription(QStringLiteral("网站地址的二维码"));
  // Opened, the About page tells a screen reader what it shows; its tab
  // alone says only "关于".
  connect(ui.PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    if (ui.PageControl1->widget(index) == ui.TabSheet2) widgets::Announce(this, AboutSummary());
  });
  ui.Edit1->setFocus();

  connect(this, &TForm::Create, this, Handler(this, &TForm1::FormCreate));
  connect(ui.Button1, &QPushButton::clicked, this,
          Handler(this, &TForm1::Button1Click));
  connect(ui.Button2, &QPushButton::clicked, this,
          Handler(this, &TForm1::Button2Click));
  connect(ui.Button3, &QPushButton::clicked, this,
          Handler(this, &TForm1::Button3Click));
  for (const Field field : {Field::Power, Field::Hours, Field::Price}) {
    connect(FieldFor(field), &TEdit::KeyPress, this,
            Handler(this, &TForm1::Edit1KeyPress));
    // A refused key shows why, beside the field and its unit.
    connect(FieldFor(field), &TEdit::Refused, this, [this, field] {
      QRect row = PromptFor(field)->geometry().united(FieldFor(field)->geometry());
      row.moveTopLeft(ui.GroupBox1->mapTo(this, row.topLeft()));
      TFieldTip::Show(FieldFor(field), row, RefusalTip());
    });
  }
}

void TForm1::FormCreate() {
  SoftId = QStringLiteral("voltessa");
  SoftName = QStringLiteral("Voltessa");
  setWindowTitle(SoftName + ui.Edit_SoftVer->text());
  ui.PageControl1->setTabText(ui.PageControl1->indexOf(ui.TabSheet1), SoftName);
}

void TForm1::Button1Click() { close(); }

void TForm1::Button2Click() {
  const QString version = ui.Edit_SoftVer->text();
  platform::OpenUrl(QStringLiteral("http://") + WebHost +
                    QStringLiteral("/?v=") + SoftId + version);
}

void TForm1::Button3Click() {
  const voltessa::CostResult result = voltessa::CalculateCosts(
      TextOf(ui.Edit1), TextOf(ui.Edit2), TextOf(ui.Edit3), platform::FormatSettings);
  if (result.Kind == voltessa::CostKind::EmptyInput) {
    widgets::ShowNotice(QString::fromUtf16(voltessa::kEmptyFieldNotice.data(),
                                            voltessa::kEmptyFieldNotice.size()));
    return;
  }
  ui.Memo1->clear();
  for (const std::u16string& line : result.Lines) {
    ui.Memo1->appendPlainText(QString::fromStdU16String(line));
  }
  // The focus stays on "计算": a screen reader is told the new result.
  widgets::Announce(this, ui.Memo1->toPlainText());
}

void TForm1::Edit1KeyPress(char16_t& Key) {
  // The locale's decimal separator goes in too: it is what the price is
  // read with ("0,5" in a comma locale would otherwise be typed as 05).
  if (!voltessa::IsFieldCharWith(Key, platform::FormatSettings.DecimalSeparator)) Key = 0;
}

// Field's values are the order of the fields on the page.
TEdit* TForm1::FieldFor(Field field) const {
  return std::array{ui.Edit1, ui.Edit2, ui.Edit3}[static_cast<std::size_t>(field)];
}

QLabel* TForm1::PromptFor(Field field) const {
  return std::array{ui.Label2, ui.Label3, ui.Label4}[static_cast<std::size_t>(field)];
}
