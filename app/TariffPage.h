// The third page, "阶梯电价": what the first page's appliance adds to a
// household's bill under tiered (阶梯) and time-of-use (峰谷) prices.
//
// The power and the hours a day come from the first page's fields. The
// user picks an example tariff (its file's text is shown and can be
// edited, or replaced by their own), gives the hours in each time-of-use
// period ("4/2", summing to the first page's hours; empty for a tariff
// without periods) and the household's usual use from its bill, and
// presses "计算": the result area shows the 度 and the extra 元 a month and
// a year with the tiers they fall in (voltessa::AnswerTariff, the lines
// voltessa-calc --tariff prints), and a screen reader is told them.
//
//   AddTariffPage(ui.PageControl1, ui.Edit1, ui.Edit2);
//
// The page builds its controls when first shown, so that a start that
// never opens it does not pay for them.
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class TTariffPage : public QWidget {
  Q_OBJECT

 public:
  TTariffPage(const QLineEdit* power, const QLineEdit* hours, QWidget* parent = nullptr);

  // The controls, built on first show (or by Build()).
  void Build();
  QComboBox* TariffChoice() const { return choice_; }
  QPlainTextEdit* TariffText() const { return text_; }
  QLineEdit* SplitField() const { return split_; }
  QLineEdit* UseField() const { return use_; }
  QComboBox* MonthChoice() const { return month_; }
  QPushButton* CalculateButton() const { return calculate_; }
  QPlainTextEdit* ResultArea() const { return result_; }

  void ChoiceChanged(int index);
  void CalculateClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowPeriods();

  const QLineEdit* power_;
  const QLineEdit* hours_;
  QComboBox* choice_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QLabel* split_unit_ = nullptr;
  QLineEdit* split_ = nullptr;
  QLabel* use_unit_ = nullptr;
  QLineEdit* use_ = nullptr;
  QComboBox* month_ = nullptr;
  QPushButton* calculate_ = nullptr;
  QPlainTextEdit* result_ = nullptr;
};

// Adds the page as the last tab of `pages`; the page object.
TTariffPage* AddTariffPage(QTabWidget* pages, const QLineEdit* power, const QLineEdit* hours);
