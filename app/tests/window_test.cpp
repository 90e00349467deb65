// The main window as it opens: identity texts, frame, layout under the
// Tablet Light style and the 12-pixel font, focus and tab order.
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>

#include "AppTest.h"
#include "look/LookKeeper.h"

// The layout's sizes hold for the faces it was made for; without any of
// them installed (no fonts-arphic-uming), those checks are skipped, not
// failed.
#define SkipWithoutTheFace()                                                 \
  do {                                                                       \
    if (!look::HasWindowFace()) QSKIP("needs the Ming face (fonts-arphic-uming)"); \
  } while (false)

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY((form_ = NewShownForm())); }
  void cleanup() { form_.reset(); }

  void identityTexts() {
    QCOMPARE(SoftName, QStringLiteral("Voltessa"));
    QCOMPARE(SoftId, QStringLiteral("voltessa"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Voltessa" VOLTESSA_VERSION_TEXT));
    QCOMPARE(form_->VersionField()->text(), QStringLiteral(VOLTESSA_VERSION_TEXT));
    QVERIFY(!form_->VersionField()->isVisible());
    QTabWidget* pages = form_->Pages();
    QCOMPARE(pages->count(), 3);
    QCOMPARE(pages->tabText(0), QStringLiteral("Voltessa"));
    QCOMPARE(pages->tabText(1), QStringLiteral("关于"));
    QCOMPARE(pages->tabText(2), QStringLiteral("阶梯电价"));
    QCOMPARE(pages->currentWidget(), form_->CalculatorPage());
    QCOMPARE(form_->ResultArea()->toPlainText(), QString());
  }

  void fixedFrameCentredOnScreen() {
    QCOMPARE(form_->size(), QSize(506, 464));
    QCOMPARE(form_->minimumSize(), QSize(506, 464));
    QCOMPARE(form_->maximumSize(), QSize(506, 464));
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QVERIFY(!form_->findChild<QStatusBar*>()->isSizeGripEnabled());
    // Centred as far as the frame (unknown before the first show) allows.
    const QPoint off = form_->geometry().center() -
                       form_->screen()->availableGeometry().center();
    QVERIFY2(qAbs(off.x()) <= 8 && qAbs(off.y()) <= 32,
             qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
    for (QPushButton* b : {form_->ExitButton(), form_->UpdateButton(), form_->CalculateButton()}) {
      QVERIFY(!b->isDefault());
      QVERIFY(!b->autoDefault());
    }
  }

  // The layout depends on the font: 6-pixel ASCII, 12-pixel CJK, 12-pixel
  // lines, whichever face stands in for 宋体.
  void everyControlHasTheTwelvePixelFont() {
    SkipWithoutTheFace();
    for (QWidget* w : form_->findChildren<QWidget*>()) {
      const QFontMetrics m(w->font());
      QCOMPARE(QFontInfo(w->font()).pixelSize(), 12);
      QCOMPARE(m.horizontalAdvance(u'W'), 6);
      QCOMPARE(m.horizontalAdvance(QStringLiteral("元")), 12);
      QVERIFY2(m.height() <= 12, qPrintable(QFontInfo(w->font()).family()));
    }
  }

  // Each prompt label is prompt, 22 spaces, unit; the field lies over the
  // spaces, the unit just right of it, inside the label.
  void unitsStandRightOfTheirFields_data() {
    QTest::addColumn<TForm1::Field>("field");
    QTest::addColumn<QString>("unit");
    QTest::newRow("power") << TForm1::Field::Power << "W";
    QTest::newRow("hours") << TForm1::Field::Hours << "小时";
    QTest::newRow("price") << TForm1::Field::Price << "元";
  }
  void unitsStandRightOfTheirFields() {
    SkipWithoutTheFace();
    QFETCH(TForm1::Field, field);
    QFETCH(QString, unit);
    const QLabel* l = form_->PromptFor(field);
    const QLineEdit* e = form_->FieldFor(field);
    QVERIFY(l && e);
    QVERIFY(l->text().endsWith(QString(22, u' ') + unit));
    const QFontMetrics m(l->font());
    const QString before_unit = l->text().chopped(unit.size());
    const int unit_left = l->x() + m.horizontalAdvance(before_unit);
    const int text_right = l->x() + m.horizontalAdvance(l->text());
    const int prompt_right =
        l->x() + m.horizontalAdvance(before_unit.trimmed());
    QVERIFY2(unit_left >= e->geometry().right(), "unit under the field");
    QVERIFY2(text_right <= l->geometry().right() + 1, "unit cut off");
    QVERIFY2(prompt_right <= e->x(), "prompt under the field");
  }

  void aboutTextFitsItsThreeLines() {
    SkipWithoutTheFace();
    const QLabel* l = form_->Explanation();
    const QStringList lines = l->text().split(u'\n');
    QCOMPARE(lines, (QStringList{
        QStringLiteral("关于电费计算"),
        QStringLiteral("消耗的电器用品功率加起来就是你的电度数值."),
        QStringLiteral("1000w=1kw=1kw(h)=每一小时(h)为1度乘以电力公司的价格.")}));
    QVERIFY(l->sizeHint().height() <= l->height());
    QVERIFY(l->sizeHint().width() <= l->width());
  }

  void pagesFillThePageControl() {
    QCOMPARE(form_->CalculatorPage()->size(), QSize(498, 378));
    QCOMPARE(form_->findChild<QGroupBox*>()->geometry(), QRect(0, 0, 498, 378));
    QVERIFY(form_->Pages()->tabBar()->geometry().bottom() <
            form_->CalculatorPage()->mapTo(form_.get(), QPoint()).y());
  }

  void fieldsCarryTheirPromptsAsAccessibleNames() {
    QCOMPARE(form_->PowerField()->accessibleName(), QStringLiteral("消耗功率"));
    QCOMPARE(form_->FieldFor(TForm1::Field::Hours)->accessibleName(), QStringLiteral("每日使用时数"));
    QCOMPARE(form_->FieldFor(TForm1::Field::Price)->accessibleName(), QStringLiteral("电价 / 度"));
  }

  void tabOrderFollowsTheTable() {
    QCOMPARE(QApplication::focusWidget(), form_->PowerField());
    const QList<QWidget*> order{
        form_->FieldFor(TForm1::Field::Hours),   form_->FieldFor(TForm1::Field::Price),   form_->ResultArea(),
        form_->CalculateButton(), form_->ExitButton(), form_->UpdateButton(),
        form_->Pages()->tabBar(), form_->PowerField()};
    for (QWidget* expected : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), expected);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form_->Pages()->tabBar());
  }

  void tabLeavesTheResultArea() {
    form_->ResultArea()->setFocus();
    form_->ResultArea()->setPlainText(QStringLiteral("x"));
    QTest::keyClick(form_->ResultArea(), Qt::Key_Tab);
    QCOMPARE(form_->ResultArea()->toPlainText(), QStringLiteral("x"));
    QCOMPARE(QApplication::focusWidget(), form_->CalculateButton());
  }

  void exitButtonClosesTheWindow() {
    QTest::mouseClick(form_->ExitButton(), Qt::LeftButton);
    QVERIFY(!form_->isVisible());
  }

 private:
  std::unique_ptr<TForm1> form_;
};

VOLTESSA_APP_TEST_MAIN(WindowTest)
#include "window_test.moc"
