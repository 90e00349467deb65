// The main window as it opens: identity texts, frame, layout under the
// Tablet Light style and the 12-pixel font, focus and tab order.
#include <QFontInfo>
#include <QFontMetrics>
#include <QScreen>
#include <QTabBar>

#include "AppTest.h"

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY((form_ = NewShownForm())); }
  void cleanup() { form_.reset(); }

  void identityTexts() {
    QCOMPARE(SoftName, QStringLiteral("Voltessa"));
    QCOMPARE(SoftId, QStringLiteral("voltessa"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Voltessa" VOLTESSA_VERSION_TEXT));
    QCOMPARE(form_->Edit_SoftVer->text(), QStringLiteral(VOLTESSA_VERSION_TEXT));
    QVERIFY(!form_->Edit_SoftVer->isVisible());
    QTabWidget* pages = form_->PageControl1;
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->tabText(0), QStringLiteral("Voltessa"));
    QCOMPARE(pages->tabText(1), QStringLiteral("关于"));
    QCOMPARE(pages->currentWidget(), form_->TabSheet1);
    QCOMPARE(form_->Memo1->toPlainText(), QString());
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
    QVERIFY(!form_->StatusBar1->isSizeGripEnabled());
    // Centred as far as the frame (unknown before the first show) allows.
    const QPoint off = form_->geometry().center() -
                       form_->screen()->availableGeometry().center();
    QVERIFY2(qAbs(off.x()) <= 8 && qAbs(off.y()) <= 32,
             qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
    for (QPushButton* b : {form_->Button1, form_->Button2, form_->Button3}) {
      QVERIFY(!b->isDefault());
      QVERIFY(!b->autoDefault());
    }
  }

  // The layout depends on the font: 6-pixel ASCII, 12-pixel CJK, 12-pixel
  // lines, whichever face stands in for 宋体.
  void everyControlHasTheTwelvePixelFont() {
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
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("unit");
    QTest::newRow("power") << "Label2" << "Edit1" << "W";
    QTest::newRow("hours") << "Label3" << "Edit2" << "小时";
    QTest::newRow("price") << "Label4" << "Edit3" << "元";
  }
  void unitsStandRightOfTheirFields() {
    QFETCH(QString, label);
    QFETCH(QString, field);
    QFETCH(QString, unit);
    auto* l = form_->findChild<QLabel*>(label);
    auto* e = form_->findChild<QLineEdit*>(field);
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
    const QLabel* l = form_->Label5;
    const QStringList lines = l->text().split(u'\n');
    QCOMPARE(lines, (QStringList{
        QStringLiteral("关于电费计算"),
        QStringLiteral("消耗的电器用品功率加起来就是你的电度数值."),
        QStringLiteral("1000w=1kw=1kw(h)=每一小时(h)为1度乘以电力公司的价格.")}));
    QVERIFY(l->sizeHint().height() <= l->height());
    QVERIFY(l->sizeHint().width() <= l->width());
  }

  void pagesFillThePageControl() {
    QCOMPARE(form_->TabSheet1->size(), QSize(498, 378));
    QCOMPARE(form_->GroupBox1->geometry(), QRect(0, 0, 498, 378));
    QVERIFY(form_->PageControl1->tabBar()->geometry().bottom() <
            form_->TabSheet1->mapTo(form_.get(), QPoint()).y());
  }

  void fieldsCarryTheirPromptsAsAccessibleNames() {
    QCOMPARE(form_->Edit1->accessibleName(), QStringLiteral("消耗功率"));
    QCOMPARE(form_->Edit2->accessibleName(), QStringLiteral("每日使用时数"));
    QCOMPARE(form_->Edit3->accessibleName(), QStringLiteral("电价 / 度"));
  }

  void tabOrderFollowsTheTable() {
    QCOMPARE(QApplication::focusWidget(), form_->Edit1);
    const QList<QWidget*> order{
        form_->Edit2,   form_->Edit3,   form_->Memo1,
        form_->Button3, form_->Button1, form_->Button2,
        form_->PageControl1->tabBar(), form_->Edit1};
    for (QWidget* expected : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), expected);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form_->PageControl1->tabBar());
  }

  void tabLeavesTheResultArea() {
    form_->Memo1->setFocus();
    form_->Memo1->setPlainText(QStringLiteral("x"));
    QTest::keyClick(form_->Memo1, Qt::Key_Tab);
    QCOMPARE(form_->Memo1->toPlainText(), QStringLiteral("x"));
    QCOMPARE(QApplication::focusWidget(), form_->Button3);
  }

  void exitButtonClosesTheWindow() {
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    QVERIFY(!form_->isVisible());
  }

 private:
  std::unique_ptr<TForm1> form_;
};

VOLTESSA_APP_TEST_MAIN(WindowTest)
#include "window_test.moc"
