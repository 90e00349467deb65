// The 阶梯电价 page: the first page's power and hours, an example tariff
// or the user's own, the result lines, and a box for each bad input, with
// the window's size and its other pages as they were.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>

#include "AppTest.h"
#include "TariffPage.h"

namespace {

const QString kZhejiangYear =
    QStringLiteral("每年多付电费：1986.78元 (第一档160度，第二档2040度，第三档1085度)");

}  // namespace

class TariffPageTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY((form_ = NewShownForm()));
    page_ = qobject_cast<TTariffPage*>(form_->Pages()->widget(2));
    QVERIFY(page_);
    form_->Pages()->setCurrentWidget(page_);
    QVERIFY(page_->CalculateButton());  // built as it was first shown
    form_->PowerField()->setText(QStringLiteral("1500"));
    form_->FieldFor(TForm1::Field::Hours)->setText(QStringLiteral("6"));
  }
  void cleanup() { form_.reset(); }

  // The Zhejiang household of 2600 度 a year: the lines voltessa-calc
  // --tariff prints, in the result area; the first page's untouched.
  void zhejiangAirConditioner() {
    BoxRecorder boxes;  // a box would fail the test, not wait for a click
    QCOMPARE(page_->TariffChoice()->currentIndex(), 0);
    QVERIFY(page_->TariffText()->toPlainText().contains(QStringLiteral("以当地电网公布为准")));
    page_->SplitField()->setText(QStringLiteral("4/2"));
    QCOMPARE(page_->UseField()->text(), QStringLiteral("2600"));
    QTest::mouseClick(page_->CalculateButton(), Qt::LeftButton);
    QCOMPARE(boxes.boxes.size(), std::size_t{0});
    const QStringList lines = page_->ResultArea()->toPlainText().split(u'\n');
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0], QStringLiteral("每日用电：9度"));
    QCOMPARE(lines[4], kZhejiangYear);
    QCOMPARE(form_->ResultArea()->toPlainText(), QString());
    QCOMPARE(form_->size(), QSize(506, 464));
    // A calendar month under the yearly tiers.
    page_->MonthChoice()->setCurrentIndex(7);
    QTest::mouseClick(page_->CalculateButton(), Qt::LeftButton);
    QVERIFY(page_->ResultArea()->toPlainText().contains(QStringLiteral("7月多付电费：154.46元")));
  }

  // Another example: its own text, without periods the first page's hours.
  void flatTariffTakesTheFirstPagesHours() {
    BoxRecorder boxes;
    page_->TariffChoice()->setCurrentIndex(1);
    QVERIFY(page_->TariffText()->toPlainText().contains(QStringLiteral("0.538")));
    page_->SplitField()->clear();
    QTest::mouseClick(page_->CalculateButton(), Qt::LeftButton);
    QCOMPARE(boxes.boxes.size(), std::size_t{0});
    QVERIFY(page_->ResultArea()->toPlainText().contains(QStringLiteral("每年多付电费：2194.83元")));
  }

  void badInputShowsOneBox_data() {
    QTest::addColumn<QString>("split");
    QTest::addColumn<QString>("use");
    QTest::addColumn<QString>("tariff");
    QTest::addColumn<QString>("message");
    QTest::newRow("hours differ") << "4/1" << "2600" << QString()
                                  << QStringLiteral("各时段小时数合计5，与第一页的每日使用时数6不符.");
    QTest::newRow("bad use") << "4/2" << "26x" << QString()
                             << QStringLiteral("'26x' is not a valid use in 度 (a plain number, or one for each period joined by '/', such as 1800/800).");
    QTest::newRow("empty split") << "" << "2600" << QString() << QStringLiteral("输入格式有误.");
    QTest::newRow("bad file") << "6" << "2600"
                              << QStringLiteral("name = \"x\"\nsource = \"s\"\ndate = \"d\"\nspan = \"year\"\nbounds = [1]\nprices = [1]\n")
                              << QStringLiteral("电价方案:6: 1 bounds make 2 tiers, but there are prices for 1.");
  }
  void badInputShowsOneBox() {
    QFETCH(QString, split);
    QFETCH(QString, use);
    QFETCH(QString, tariff);
    QFETCH(QString, message);
    BoxRecorder boxes;
    page_->ResultArea()->setPlainText(QStringLiteral("kept"));
    if (!tariff.isEmpty()) page_->TariffText()->setPlainText(tariff);
    page_->SplitField()->setText(split);
    page_->UseField()->setText(use);
    QTest::mouseClick(page_->CalculateButton(), Qt::LeftButton);
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
    QCOMPARE(boxes.boxes.front().text, message);
    QCOMPARE(page_->ResultArea()->toPlainText(), QStringLiteral("kept"));
  }

  // By keyboard: Tab goes from the tariff text on to the periods' hours,
  // and does not land in the text as a tab character.
  void tabLeavesTheTariffText() {
    const QString before = page_->TariffText()->toPlainText();
    page_->TariffText()->setFocus();
    QTest::keyClick(page_->TariffText(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), page_->SplitField());
    QCOMPARE(page_->TariffText()->toPlainText(), before);
  }

  // Reached so, the empty periods' hours field does not move its cursor:
  // a line edit's first move (from "nowhere" to 0) reaches a screen reader
  // before the focus does, and Orca takes a cursor moving in a field it
  // was not told of as the focus, silently. (Orca's test hears the field.)
  void firstFocusMovesNoCursor() {
    page_->TariffText()->setFocus();
    QSignalSpy moves(page_->SplitField(), &QLineEdit::cursorPositionChanged);
    QTest::keyClick(page_->TariffText(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), page_->SplitField());
    QCOMPARE(moves.count(), 0);
  }

  // Named for a screen reader.
  void controlsAreNamed() {
    QCOMPARE(page_->ResultArea()->accessibleName(), QStringLiteral("阶梯电价计算结果"));
    QCOMPARE(page_->SplitField()->accessibleName(), QStringLiteral("各时段每日小时"));
    QCOMPARE(page_->UseField()->accessibleName(), QStringLiteral("家庭平常用电"));
    QCOMPARE(page_->UseField()->accessibleDescription(), QStringLiteral("度/年"));
    QCOMPARE(page_->TariffChoice()->accessibleName(), QStringLiteral("电价方案"));
  }

 private:
  std::unique_ptr<TForm1> form_;
  TTariffPage* page_ = nullptr;
};

VOLTESSA_APP_TEST_MAIN(TariffPageTest)
#include "tariff_page_test.moc"
