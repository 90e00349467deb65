#include "TariffPage.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "widgets/Application.h"
#include "platform/Locale.h"
#include "voltessa/tariff_answer.h"
#include "voltessa/tariff_file.h"
#include "widgets/Accessible.h"
#include "widgets/Dialogs.h"

namespace {

// The example tariffs, built in as resources (app/CMakeLists.txt).
struct Example {
  const char* label;
  const char* file;
};
constexpr Example kExamples[] = {
    {"浙江（峰谷，按年分档）", "zhejiang.toml"},
    {"浙江（不分峰谷，按年分档）", "zhejiang-flat.toml"},
    {"上海（峰谷，按年分档）", "shanghai.toml"},
    {"北京（按月分档）", "beijing.toml"},
    {"北京（按年分档）", "beijing-yearly.toml"},
};

QString ExampleText(int index) {
  QFile file(QStringLiteral(":/tariffs/") + QString::fromLatin1(kExamples[index].file));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QLabel* Label(QWidget* parent, const QString& text, int x, int y, int width) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(x, y, width, 20);
  return label;
}

// A field with its prompt before it and its unit after it, named and
// described by them for a screen reader.
QLineEdit* Field(QWidget* parent, const QString& prompt, QLabel*& unit, int y) {
  auto* label = Label(parent, prompt, 16, y, 120);
  auto* edit = new QLineEdit(parent);
  edit->setGeometry(136, y, 121, 20);
  label->setBuddy(edit);
  edit->setAccessibleName(prompt.chopped(1));
  // A line edit tells where its cursor is the first time it moves, and a
  // field never written to first does so when it takes the focus, before
  // the focus itself is announced: Orca then moves to the field without a
  // word. Told here, before anyone listens.
  edit->setCursorPosition(0);
  unit = Label(parent, QString(), 264, y, 226);
  return edit;
}

std::u16string TextOf(const QString& text) { return text.toStdU16String(); }

}  // namespace

TTariffPage::TTariffPage(const QLineEdit* power, const QLineEdit* hours, QWidget* parent)
    : QWidget(parent), power_(power), hours_(hours) {}

void TTariffPage::showEvent(QShowEvent* event) {
  Build();
  QWidget::showEvent(event);
}

void TTariffPage::Build() {
  if (choice_) return;
  Label(this, QStringLiteral("电价方案："), 16, 10, 120);
  choice_ = new QComboBox(this);
  choice_->setGeometry(136, 10, 250, 20);
  for (const Example& example : kExamples) choice_->addItem(QString::fromUtf8(example.label));
  choice_->addItem(QStringLiteral("自定义（在下面填写）"));
  choice_->setAccessibleName(QStringLiteral("电价方案"));

  text_ = new QPlainTextEdit(this);
  text_->setGeometry(16, 36, 466, 96);
  text_->setAccessibleName(QStringLiteral("电价方案内容"));
  text_->setAccessibleDescription(QStringLiteral("TOML 格式：分档电量、各档各时段电价、按年或按月"));
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setTabChangesFocus(true);  // Tab moves on, as everywhere else on the page

  split_ = Field(this, QStringLiteral("各时段每日小时："), split_unit_, 140);
  use_ = Field(this, QStringLiteral("家庭平常用电："), use_unit_, 166);
  use_->setText(QStringLiteral("2600"));

  Label(this, QStringLiteral("月份："), 16, 192, 120);
  month_ = new QComboBox(this);
  month_->setGeometry(136, 192, 121, 20);
  month_->addItem(QStringLiteral("平均每月"));
  for (int m = 1; m <= 12; ++m) month_->addItem(QString::number(m) + QStringLiteral("月"));
  month_->setAccessibleName(QStringLiteral("月份"));

  calculate_ = new QPushButton(QStringLiteral("计算"), this);
  calculate_->setGeometry(16, 218, 75, 25);
  Label(this, QStringLiteral("功率和每日使用时数取自第一页。"), 104, 220, 378);

  result_ = new QPlainTextEdit(this);
  result_->setGeometry(16, 250, 466, 122);
  result_->setReadOnly(true);
  result_->setTabChangesFocus(true);
  result_->setAccessibleName(QStringLiteral("阶梯电价计算结果"));

  // Made while the page may already be on screen: shown with it.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->show();

  connect(choice_, &QComboBox::currentIndexChanged, this, Handler(this, &TTariffPage::ChoiceChanged));
  connect(calculate_, &QPushButton::clicked, this, Handler(this, &TTariffPage::CalculateClick));
  ChoiceChanged(0);
}

void TTariffPage::ChoiceChanged(int index) {
  if (index >= 0 && index < static_cast<int>(std::size(kExamples))) {
    text_->setPlainText(ExampleText(index));
  }
  ShowPeriods();
}

// The units beside the fields, from the tariff as the text now stands.
void TTariffPage::ShowPeriods() {
  const auto parsed = voltessa::ReadTariff(text_->toPlainText().toStdString(), "");
  const auto* tariff = std::get_if<voltessa::Tariff>(&parsed);
  if (!tariff) {
    split_unit_->clear();
    use_unit_->clear();
    return;
  }
  QStringList periods;
  for (const std::string& name : tariff->periods) periods << QString::fromStdString(name);
  const QString joined = periods.join(u'/');
  split_unit_->setText(periods.isEmpty() ? QStringLiteral("小时（不分时段，可不填）")
                                         : QStringLiteral("小时（") + joined + QStringLiteral("，如 4/2）"));
  const QString span = tariff->span == voltessa::TierSpan::kYear ? QStringLiteral("度/年")
                                                                 : QStringLiteral("度/月");
  use_unit_->setText(periods.isEmpty() || !voltessa::SplitMatters(*tariff)
                         ? span
                         : span + QStringLiteral("（") + joined + QStringLiteral("各填一个）"));
  split_->setAccessibleDescription(split_unit_->text());
  use_->setAccessibleDescription(use_unit_->text());
}

void TTariffPage::CalculateClick() {
  ShowPeriods();
  const voltessa::TariffAnswer answer = voltessa::AnswerTariffPage(
      text_->toPlainText().toStdString(), "电价方案", TextOf(power_->text()),
      TextOf(hours_->text()), TextOf(split_->text()), TextOf(use_->text()),
      month_->currentIndex(), platform::FormatSettings.DecimalSeparator);
  if (answer.kind != voltessa::TariffAnswer::kLines) {
    const QString message = QString::fromStdString(answer.texts.front());
    return answer.kind == voltessa::TariffAnswer::kEmpty ? widgets::ShowNotice(message)
                                                         : widgets::ShowError(message);
  }
  QStringList lines;
  for (const std::string& line : answer.texts) lines << QString::fromStdString(line);
  result_->setPlainText(lines.join(u'\n'));
  widgets::Announce(window(), result_->toPlainText());
}

TTariffPage* AddTariffPage(QTabWidget* pages, const QLineEdit* power, const QLineEdit* hours) {
  auto* page = new TTariffPage(power, hours);
  page->setObjectName(QStringLiteral("TabSheet3"));
  pages->addTab(page, QStringLiteral("阶梯电价"));
  return page;
}
