// Pressing "计算": the three result lines, the notice for an empty field,
// and the error box for a failure, with the window left as it was.
#include "AppTest.h"
#include "reference_cases.h"

namespace {

// The tests fill in the fields of a fresh form, click the calculate button and compare the result
// area with exact text. A recorder is set up before the click, so a message box ends as an entry
// whose text, title, icon, buttons and owner can be checked afterwards, and its callback can
// measure the box while it exists. A success replaces the text and records nothing; a failure
// records one box and leaves the text alone. The shared reference cases go through the same path,
// picked by index.
const QString kDefaultLines = QStringLiteral(
    "每日耗电花费金额：5元\n"
    "每月耗电花费金额：155元 (按31天计算，共计使用310小时)\n"
    "每年耗电花费金额：1825元 (按365天计算，共计使用3650小时)");

}  // namespace

class CalculateTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { form_ = NewForm(); }
  void cleanup() { form_.reset(); }

  void pressingTwiceLeavesThreeLines() {
    BoxRecorder boxes;
    form_->ResultArea()->setPlainText(QStringLiteral("earlier text\nmore"));
    QTest::mouseClick(form_->CalculateButton(), Qt::LeftButton);
    // The defaults are 1000 W, 10 hours and a price of 0.5: 10 kWh a day costs 5, 31 days cost 155
    // over 310 hours, and 365 days cost 1825 over 3650 hours. The earlier text must be gone.
    QCOMPARE(form_->ResultArea()->toPlainText(), kDefaultLines);
    // A second press shows that lines are replaced, not appended, which would give six.
    QTest::mouseClick(form_->CalculateButton(), Qt::LeftButton);
    QCOMPARE(form_->ResultArea()->toPlainText(), kDefaultLines);
    QCOMPARE(boxes.boxes.size(), std::size_t{0});
  }

  void emptyFieldShowsTheNotice_data() {
    QTest::addColumn<TForm1::Field>("field");
    QTest::newRow("power") << TForm1::Field::Power;
    QTest::newRow("hours") << TForm1::Field::Hours;
    QTest::newRow("price") << TForm1::Field::Price;
  }
  void emptyFieldShowsTheNotice() {
    QFETCH(TForm1::Field, field);
    BoxRecorder boxes;
    // Both are filled in while the box is up and compared after the click has returned.
    QRect box_frame;
    QRect screen_area;
    boxes.on_box = [&](TMessageBox& box) {
      box.show();  // placed as it would be when run
      box_frame = box.frameGeometry();
      screen_area = box.screen()->availableGeometry();
      box.hide();
    };
    form_->ResultArea()->setPlainText(QStringLiteral("kept"));
    // Only one field is emptied and the others keep valid defaults, so each row proves that its
    // own field is checked.
    form_->FieldFor(field)->clear();
    QTest::mouseClick(form_->CalculateButton(), Qt::LeftButton);

    QCOMPARE(boxes.boxes.size(), std::size_t{1});
    const ShownBox& shown = boxes.boxes.front();
    QCOMPARE(shown.text, QStringLiteral("输入格式有误."));
    QCOMPARE(shown.title, QStringLiteral("Voltessa"));
    QCOMPARE(shown.icon, QMessageBox::NoIcon);
    QCOMPARE(shown.buttons, QStringList{QStringLiteral("OK")});
    // This form is never shown, so there is no window to own the box. The failure test below shows
    // its form first and expects it as the owner.
    QCOMPARE(shown.owner, nullptr);
    // manhattanLength adds the two distances, so a centre 20 pixels across and 30 down still
    // passes, while one more pixel fails.
    QVERIFY((box_frame.center() - screen_area.center()).manhattanLength() <= 50);
    QCOMPARE(form_->ResultArea()->toPlainText(), QStringLiteral("kept"));
  }

  // Text that got into a field past the key filter (pasted) fails to
  // convert; the error box shows the message with its full stop, and
  // neither the fields nor the earlier result change.
  void failureShowsTheErrorBoxAndChangesNothing_data() {
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("message");
    QTest::newRow("fraction as power")
        << "1.5" << "10" << "0.5" << "'1.5' is not a valid integer value.";
    // The space is neither trimmed nor ignored, and the message quotes it inside the marks.
    QTest::newRow("trailing space in hours")
        << "1000" << "10 " << "0.5" << "'10 ' is not a valid integer value.";
    QTest::newRow("letters as price")
        << "1000" << "10" << "abc" << "'abc' is not a valid floating point value.";
    // 1e400 is well formed but beyond the largest double, about 1.8e308, so it gives the overflow
    // message and not the conversion one.
    QTest::newRow("price too large")
        << "1000" << "10" << "1e400" << "Floating point overflow.";
  }
  void failureShowsTheErrorBoxAndChangesNothing() {
    QFETCH(QString, power);
    QFETCH(QString, hours);
    QFETCH(QString, price);
    QFETCH(QString, message);
    BoxRecorder boxes;
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // This press with the defaults puts a good result in place, so that the failing press has
    // something it could wrongly clear.
    QTest::mouseClick(form_->CalculateButton(), Qt::LeftButton);
    form_->PowerField()->setText(power);
    form_->FieldFor(TForm1::Field::Hours)->setText(hours);
    form_->FieldFor(TForm1::Field::Price)->setText(price);
    QTest::mouseClick(form_->CalculateButton(), Qt::LeftButton);

    // One box for two presses also shows that the first press raised none.
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
    const ShownBox& shown = boxes.boxes.front();
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.title, QStringLiteral("Voltessa"));
    QCOMPARE(shown.icon, QMessageBox::Critical);
    QCOMPARE(shown.buttons, QStringList{QStringLiteral("确定")});
    QCOMPARE(shown.owner, form_.get());
    QCOMPARE(form_->ResultArea()->toPlainText(), kDefaultLines);
    QCOMPARE(form_->PowerField()->text(), power);
    QCOMPARE(form_->FieldFor(TForm1::Field::Hours)->text(), hours);
    QCOMPARE(form_->FieldFor(TForm1::Field::Price)->text(), price);
    QVERIFY(form_->isVisible());
  }

  // The calculation's reference cases as the window shows them: the lines
  // in the result area, or the one notice or error box.
  void referenceCases_data() {
    // Only the index goes through the table. The test calls ReferenceCases() again and picks the
    // case by it, so the order must be the same on both calls.
    QTest::addColumn<int>("index");
    const auto& cases = voltessa::cases::ReferenceCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
      QTest::newRow(cases[i].name) << static_cast<int>(i);
    }
  }
  void referenceCases() {
    QFETCH(int, index);
    using voltessa::cases::Outcome;
    const auto& c = voltessa::cases::ReferenceCases()[static_cast<std::size_t>(index)];
    BoxRecorder boxes;
    form_->PowerField()->setText(QString::fromStdU16String(c.power));
    form_->FieldFor(TForm1::Field::Hours)->setText(QString::fromStdU16String(c.hours));
    form_->FieldFor(TForm1::Field::Price)->setText(QString::fromStdU16String(c.price));
    QTest::mouseClick(form_->CalculateButton(), Qt::LeftButton);
    if (c.outcome == Outcome::Lines) {
      QCOMPARE(boxes.boxes.size(), std::size_t{0});
      // The lines are joined by single line breaks with none after the last, so a trailing one
      // would fail.
      QCOMPARE(form_->ResultArea()->toPlainText(),
               QString::fromStdU16String(c.lines[0] + u"\n" + c.lines[1] + u"\n" + c.lines[2]));
      return;
    }
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
    QCOMPARE(boxes.boxes[0].text, QString::fromStdU16String(c.shown));
    // Empty input is the only failure shown as a plain notice; every other outcome that gets this
    // far must be an error box.
    QCOMPARE(boxes.boxes[0].icon,
             c.outcome == Outcome::EmptyInput ? QMessageBox::NoIcon : QMessageBox::Critical);
    // The form is new for each row and nothing was calculated before, so a failing case must leave
    // the area empty.
    QCOMPARE(form_->ResultArea()->toPlainText(), QString());
  }

  // A pasted "-5" is taken as it stands: negative amounts.
  void pastedNegativePowerGivesNegativeAmounts() {
    form_->PowerField()->setText(QStringLiteral("-5"));
    // -5 W for 10 hours is -0.05 kWh, and at 0.5 that is -0.025. The line break in the expected
    // text pins the whole first line, not just its start.
    QTest::mouseClick(form_->CalculateButton(), Qt::LeftButton);
    QVERIFY(form_->ResultArea()->toPlainText().startsWith(
        QStringLiteral("每日耗电花费金额：-0.025元\n")));
  }

 private:
  std::unique_ptr<TForm1> form_;
};

VOLTESSA_APP_TEST_MAIN(CalculateTest)
#include "calculate_test.moc"
