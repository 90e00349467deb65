// What a screen reader learns of the window and its boxes: a frame without
// the hidden version field, fields labelled by their prompts with their
// unit, a named result area and picture, boxes that are alerts carrying
// their message, and the result told as it comes.
#include <QAccessible>
#include <QLabel>
#include <QStatusBar>

#include "AppTest.h"

namespace {

// The tests ask Qt's accessibility layer for the interface of a form, a field or a message box and
// compare its role, name, description, relations and children with what a screen reader should be
// given. This helper makes that query; Qt owns the interface it returns, so callers must not
// delete it. Message boxes are examined inside the recorder's callback, while they exist, and the
// form is made anew for each test and data row.
QAccessibleInterface* Of(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

}  // namespace

class AccessibleTest : public QObject {
  Q_OBJECT

 private slots:
  // When init fails, Qt Test does not run the test itself, so the tests can use form_ without
  // checking it for null.
  void init() { QVERIFY((form_ = NewShownForm())); }
  void cleanup() { form_.reset(); }

  void windowIsAFrameWithoutTheHiddenField() {
    QAccessibleInterface* window = Of(form_.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QList<QObject*> children;
    for (int i = 0; i < window->childCount(); ++i) {
      QAccessibleInterface* child = window->child(i);
      QVERIFY(child != nullptr);
      // Going down by index and back up by child must agree, or a reader moving between siblings
      // would lose its place.
      QCOMPARE(window->indexOfChild(child), i);
      children << child->object();
    }
    QVERIFY(!children.contains(form_->VersionField()));
    // The field still exists as a widget and has an interface of its own, but the window must give
    // it no index, which Qt reports as -1.
    QCOMPARE(window->indexOfChild(Of(form_->VersionField())), -1);
    for (QObject* shown : {static_cast<QObject*>(form_->ExitButton()), static_cast<QObject*>(form_->UpdateButton()),
                           static_cast<QObject*>(form_->Pages()),
                           static_cast<QObject*>(form_->findChild<QStatusBar*>())}) {
      QVERIFY2(children.contains(shown), qPrintable(shown->objectName()));
    }
  }

  void fieldsAreLabelledAndGiveTheirUnit_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("unit");
    // The rows hold object names, which findChild looks up, so they must follow the names set in
    // the form.
    QTest::newRow("power") << "Edit1" << "Label2" << "W";
    QTest::newRow("hours") << "Edit2" << "Label3" << "小时";
    QTest::newRow("price") << "Edit3" << "Label4" << "元";
  }
  void fieldsAreLabelledAndGiveTheirUnit() {
    QFETCH(QString, field);
    QFETCH(QString, label);
    QFETCH(QString, unit);
    QAccessibleInterface* edit = Of(form_->findChild<QLineEdit*>(field));
    QAccessibleInterface* prompt = Of(form_->findChild<QLabel*>(label));
    const auto labels = edit->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    // Comparing pointers is enough because Qt keeps one interface per object and hands out the
    // same one again.
    QCOMPARE(labels[0].first, prompt);
    QCOMPARE(edit->text(QAccessible::Description), unit);
    QVERIFY(prompt->text(QAccessible::Name).endsWith(unit));
  }

  void resultAreaAndPictureAreNamed() {
    QCOMPARE(Of(form_->ResultArea())->text(QAccessible::Name), QStringLiteral("计算结果"));
    // This is the address that about_test.cpp decodes from the picture itself, so the two must
    // change together.
    QCOMPARE(Of(form_->AboutPicture())->text(QAccessible::Name),
             QStringLiteral("http://" VOLTESSA_WEB_HOST "/"));
  }

  void boxesAreAlertsThatCarryTheirMessage_data() {
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("icon");
    QTest::newRow("notice") << "" << "输入格式有误." << "";
    // Twenty nines are about 1e20, beyond even a 64-bit integer, so the conversion fails although
    // every character is a digit.
    QTest::newRow("error") << "99999999999999999999"
                           << "'99999999999999999999' is not a valid integer value."
                           << "错误";
  }
  void boxesAreAlertsThatCarryTheirMessage() {
    QFETCH(QString, power);
    QFETCH(QString, message);
    QFETCH(QString, icon);
    BoxRecorder boxes;
    // A check that fails in here leaves only the callback, but Qt Test still counts the test as
    // failed.
    boxes.on_box = [&](TMessageBox& box) {
      QAccessibleInterface* alert = Of(&box);
      QCOMPARE(alert->role(), QAccessible::AlertMessage);
      QCOMPARE(alert->text(QAccessible::Name), QStringLiteral("Voltessa"));
      QCOMPARE(alert->text(QAccessible::Description), message);
      QStringList names;
      for (QLabel* label : box.findChildren<QLabel*>()) names << label->accessibleName();
      // No label, or one without a name, joins to the empty string that the notice row expects.
      // Two named labels would give a comma and fail.
      QCOMPARE(names.join(u','), icon);
    };
    form_->PowerField()->setText(power);
    QTest::mouseClick(form_->CalculateButton(), Qt::LeftButton);
    // Without this count the test would pass if no box came up, since the checks above would not
    // have run.
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
  }

  // The whole result, told as a notification that no one sees (the events
  // that tell it go nowhere on this platform: the Orca test hears them).
  void resultIsAnnounced() {
    // 1000 W for 10 hours is 10 kWh, which at 0.25 costs 2.5 a day. The price differs from the
    // default, so the text must come from this press.
    form_->FieldFor(TForm1::Field::Price)->setText(QStringLiteral("0.25"));
    QTest::mouseClick(form_->CalculateButton(), Qt::LeftButton);
    const QString result = form_->ResultArea()->toPlainText();
    QVERIFY(result.startsWith(QStringLiteral("每日耗电花费金额：2.5元\n")));
    QAccessibleInterface* window = Of(form_.get());
    QStringList told;
    for (int i = 0; i < window->childCount(); ++i) {
      QAccessibleInterface* child = window->child(i);
      if (child->role() == QAccessible::Notification) told << child->text(QAccessible::Name);
    }
    // All notifications are collected, so a result told twice, or split into one for each line,
    // fails here.
    QCOMPARE(told, QStringList{result});
  }

  // Each field's text is one run of attributes over its whole value (Orca
  // drops a run's last character where Qt gives empty runs).
  void fieldValuesAreOneWholeRun_data() {
    QTest::addColumn<QString>("value");
    for (const char* value : {"1000", "10", "0.5", "7", ""}) QTest::newRow(value) << value;
  }
  void fieldValuesAreOneWholeRun() {
    QFETCH(QString, value);
    TEdit* edit = form_->FieldFor(TForm1::Field::Price);
    edit->setText(value);
    QAccessibleInterface* field = Of(edit);
    QCOMPARE(field->role(), QAccessible::EditableText);
    QCOMPARE(field->text(QAccessible::Value), value);
    QVERIFY(field->state().editable && field->state().focusable);
    QAccessibleTextInterface* text = field->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->characterCount(), value.size());
    QCOMPARE(text->text(0, text->characterCount()), value);
    for (int offset = 0; offset <= value.size(); ++offset) {
      int start = -2, end = -2;
      QCOMPARE(text->attributes(offset, &start, &end), QString());
      QCOMPARE(start, 0);
      QCOMPARE(end, value.size());
    }
    // Selection and cursor as the field has them.
    edit->setSelection(1, 2);
    int start = 0, end = 0;
    text->selection(0, &start, &end);
    QCOMPARE(text->selectionCount(), edit->hasSelectedText() ? 1 : 0);
    if (edit->hasSelectedText()) {
      QCOMPARE(std::pair(start, end), std::pair(1, edit->selectionEnd()));
    }
    QCOMPARE(text->cursorPosition(), edit->cursorPosition());
  }

  // The stack of pages is no "layered pane"; it holds the page shown.
  void pagesAreNoLayeredPane() {
    auto* stack = form_->CalculatorPage()->parentWidget();
    QAccessibleInterface* pages = Of(stack);
    QVERIFY(pages->role() != QAccessible::LayeredPane);
    QCOMPARE(pages->childCount(), 1);
    QCOMPARE(pages->child(0)->object(), form_->CalculatorPage());
    form_->Pages()->setCurrentWidget(form_->AboutTab());
    QCOMPARE(pages->child(0)->object(), form_->AboutTab());
  }

  // Opened, the About page tells its host and what the picture is.
  void aboutPageIsAnnouncedWhenOpened() {
    form_->Pages()->setCurrentWidget(form_->AboutTab());
    QAccessibleInterface* window = Of(form_.get());
    QStringList told;
    for (int i = 0; i < window->childCount(); ++i) {
      QAccessibleInterface* child = window->child(i);
      if (child->role() == QAccessible::Notification) told << child->text(QAccessible::Name);
    }
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains(WebHost) && told[0].contains(QStringLiteral("二维码")),
             qPrintable(told[0]));
  }

  // An error box's icon is a label saying "错误", which Orca speaks.
  void errorIconIsSpoken() {
    BoxRecorder boxes;
    boxes.on_box = [](TMessageBox& box) {
      auto* icon = box.findChild<QLabel*>(QStringLiteral("icon"));
      QVERIFY(icon != nullptr);
      QAccessibleInterface* spoken = Of(icon);
      QCOMPARE(spoken->role(), QAccessible::StaticText);
      QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("错误"));
    };
    widgets::ShowError(QStringLiteral("Floating point overflow"));
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
  }

 private:
  std::unique_ptr<TForm1> form_;
};

VOLTESSA_APP_TEST_MAIN(AccessibleTest)
#include "accessible_test.moc"
