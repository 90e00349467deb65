// The key filter of the three fields: typed characters and input-method
// commits pass IsFieldChar or vanish; editing keys, shortcuts and pasted
// text are left alone.
#include <QAccessible>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>

#include "AppTest.h"
#include "platform/Locale.h"
#include "widgets/FieldTip.h"

class KeysTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY((form_ = NewShownForm())); }
  void cleanup() { form_.reset(); }

  void typedCharacters_data() {
    QTest::addColumn<TForm1::Field>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");  // appended to "12"
    using Field = TForm1::Field;
    for (const auto& [field, field_name] : {std::pair(Field::Power, "power"),
                                            std::pair(Field::Hours, "hours"),
                                            std::pair(Field::Price, "price")}) {
      const auto row = [&](const char* name, const QString& typed,
                           const QString& expected) {
        QTest::addRow("%s %s", field_name, name) << field << typed << expected;
      };
      row("digits", QStringLiteral("0789"), QStringLiteral("120789"));
      row("dot and space", QStringLiteral(". 5"), QStringLiteral("12. 5"));
      row("letter", QStringLiteral("a"), QStringLiteral("12"));
      row("minus", QStringLiteral("-"), QStringLiteral("12"));
      row("comma", QStringLiteral(","), QStringLiteral("12"));
      row("mixed", QStringLiteral("3a,4-"), QStringLiteral("1234"));
      // An input method's full-width mode: the digits are the digits.
      row("full-width digits", QStringLiteral("０９"), QStringLiteral("1209"));
      row("cjk", QStringLiteral("元"), QStringLiteral("12"));
      // The full stops of Chinese and Japanese text are the decimal point.
      row("ideographic full stop", QStringLiteral("。5"), QStringLiteral("12.5"));
      row("full-width full stop", QStringLiteral("．5"), QStringLiteral("12.5"));
      row("half-width ideographic full stop", QStringLiteral("｡5"), QStringLiteral("12.5"));
      row("full-width comma", QStringLiteral("，5"), QStringLiteral("125"));
      row("ideographic comma", QStringLiteral("、5"), QStringLiteral("125"));
    }
  }
  void typedCharacters() {
    QFETCH(TForm1::Field, field);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QLineEdit* edit = form_->FieldFor(field);
    edit->setText(QStringLiteral("12"));
    for (QChar c : typed) {
      QTest::sendKeyEvent(QTest::KeyAction::Click, edit, Qt::Key_unknown,
                          QString(c), Qt::NoModifier);
    }
    QCOMPARE(edit->text(), expected);
  }

  // The locale's own decimal separator is typed like ".", in every field;
  // the test runs once more in a comma locale (LC_NUMERIC=de_DE.UTF-8),
  // where "0,5" typed as price gives 5元 a day, not 50元.
  void localeSeparatorIsTyped() {
    const QChar separator(platform::FormatSettings.DecimalSeparator);
    for (const TForm1::Field field : {TForm1::Field::Power, TForm1::Field::Hours,
                                      TForm1::Field::Price}) {
      TEdit* edit = form_->FieldFor(field);
      edit->clear();
      QTest::keyClicks(edit, QStringLiteral("0,5.5"));
      QCOMPARE(edit->text(), separator == u',' ? QStringLiteral("0,5.5") : QStringLiteral("05.5"));
    }
    TEdit* price = form_->FieldFor(TForm1::Field::Price);
    price->clear();
    QTest::keyClicks(price, QStringLiteral("0") + separator + QStringLiteral("5"));
    form_->PowerField()->setText(QStringLiteral("1000"));
    form_->FieldFor(TForm1::Field::Hours)->setText(QStringLiteral("10"));
    form_->CalculateButton()->click();
    QVERIFY2(form_->ResultArea()->toPlainText().startsWith(QStringLiteral("每日耗电花费金额：5元")),
             qPrintable(form_->ResultArea()->toPlainText()));
  }

  // A refused key shows a tip beside its field and tells a screen reader
  // the same text; the focus stays, nothing is modal, one tip at a time,
  // gone with the next character that goes in or when the focus leaves.
  void refusedKeyShowsATip() {
    const QString tip_text = QStringLiteral("只能输入数字和小数点“%1”")
                                 .arg(QChar(platform::FormatSettings.DecimalSeparator));
    TEdit* power = form_->PowerField();
    TEdit* price = form_->FieldFor(TForm1::Field::Price);
    power->setFocus();
    QTest::keyClicks(power, QStringLiteral("12"));
    QCOMPARE(TFieldTip::Of(form_.get()), nullptr);  // accepted keys: no tip
    QTest::keyClicks(power, QStringLiteral("a"));
    TFieldTip* tip = TFieldTip::Of(form_.get());
    QVERIFY(tip != nullptr && tip->isVisible());
    QCOMPARE(tip->text(), tip_text);
    QVERIFY(!tip->isWindow());
    QCOMPARE(QApplication::focusWidget(), power);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Beside the field and its unit, inside the window, on the field's row.
    const QRect field(power->mapTo(form_.get(), QPoint(0, 0)), power->size());
    const QLabel* unit = form_->PromptFor(TForm1::Field::Power);
    QVERIFY(tip->x() > unit->mapTo(form_.get(), QPoint(unit->width(), 0)).x());
    QVERIFY(form_->rect().contains(tip->geometry()));
    QVERIFY(tip->geometry().top() < field.bottom() && tip->geometry().bottom() > field.top());
    const TEdit* hours = form_->FieldFor(TForm1::Field::Hours);
    QVERIFY(!tip->geometry().intersects(QRect(hours->mapTo(form_.get(), QPoint(0, 0)), hours->size())));
    // The screen reader's notification says the same.
    QStringList told;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
    for (int i = 0; i < window->childCount(); ++i) {
      QAccessibleInterface* child = window->child(i);
      if (child->role() == QAccessible::Notification) told << child->text(QAccessible::Name);
    }
    QCOMPARE(told, QStringList{tip_text});
    QTest::keyClicks(power, QStringLiteral("5"));
    QVERIFY(!tip->isVisible());
    QCOMPARE(power->text(), QStringLiteral("1000125"));
    // One at a time: a refusal in another field moves the tip there.
    QTest::keyClicks(power, QStringLiteral("-"));
    price->setFocus();
    QVERIFY(!tip->isVisible());  // the focus left the field
    QTest::sendKeyEvent(QTest::KeyAction::Click, price, Qt::Key_unknown, QStringLiteral("，"),
                        Qt::NoModifier);
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->field(), price);
    QCOMPARE(form_->findChildren<TFieldTip*>().size(), 1);
    // A backspace or a full stop goes in, and takes the tip away.
    QTest::keyClick(price, Qt::Key_Backspace);
    QVERIFY(!tip->isVisible());
  }

  void editingKeysKeepWorking() {
    QLineEdit* edit = form_->PowerField();  // "1000"
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("100"));
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->text(), QStringLiteral("00"));
    QTest::keyClick(edit, Qt::Key_Right);
    QTest::keyClick(edit, Qt::Key_5);
    QCOMPARE(edit->text(), QStringLiteral("050"));
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("00"));
  }

  void inputMethodCommitsAreFiltered_data() {
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("expected");  // appended to "12"
    QTest::newRow("full-width digits") << "１２３" << "12123";
    QTest::newRow("ascii digits") << "34" << "1234";
    QTest::newRow("mixed") << "3，４.5" << "1234.5";
    QTest::newRow("chinese") << "电价" << "12";
    // What pinyin commits for the "." key in Chinese punctuation mode.
    QTest::newRow("ideographic full stop") << "。5" << "12.5";
    QTest::newRow("full-width full stop") << "．5" << "12.5";
    QTest::newRow("half-width ideographic full stop") << "｡5" << "12.5";
    // What pinyin commits for 0.5 in its full-width mode, with Chinese
    // punctuation and without.
    QTest::newRow("full-width mode") << "０。５" << "120.5";
    QTest::newRow("full-width mode, western punctuation") << "０．５" << "120.5";
    QTest::newRow("full-width space and comma") << "　，" << "12";
  }
  void inputMethodCommitsAreFiltered() {
    QFETCH(QString, commit);
    QFETCH(QString, expected);
    QLineEdit* edit = form_->FieldFor(TForm1::Field::Price);
    edit->setText(QStringLiteral("12"));
    QInputMethodEvent preedit(QStringLiteral("pin"), {});
    QApplication::sendEvent(edit, &preedit);
    QInputMethodEvent event;
    event.setCommitString(commit);
    QApplication::sendEvent(edit, &event);
    QCOMPARE(edit->text(), expected);
  }

  void shortcutsAndPasteAreNotFiltered() {
    QLineEdit* edit = form_->FieldFor(TForm1::Field::Hours);  // "10"
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(edit->selectedText(), QStringLiteral("10"));
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("10"));
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(edit->text(), QString());
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("10"));

    QGuiApplication::clipboard()->setText(QStringLiteral("-5a,"));
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("10-5a,"));

    // A pasted full stop is not a typed one: it stays as it was.
    QGuiApplication::clipboard()->setText(QStringLiteral("。5"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("10-5a,。5"));
  }

  // Enter and Return press the focused button, and nothing else: in a
  // field or in the result area they calculate nothing.
  void enterPressesOnlyTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
  }
  void enterPressesOnlyTheFocusedButton() {
    QFETCH(int, key);
    const auto press = [&](QWidget* w) {
      w->setFocus();
      QTest::keyClick(w, Qt::Key(key),
                      key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    };
    for (QWidget* w : std::initializer_list<QWidget*>{form_->PowerField(), form_->FieldFor(TForm1::Field::Hours), form_->FieldFor(TForm1::Field::Price)}) {
      press(w);
      QCOMPARE(form_->ResultArea()->toPlainText(), QString());
    }
    press(form_->ResultArea());
    QVERIFY(!form_->ResultArea()->toPlainText().contains(QStringLiteral("元")));
    form_->ResultArea()->clear();
    press(form_->CalculateButton());
    QVERIFY(form_->ResultArea()->toPlainText().startsWith(QStringLiteral("每日耗电花费金额：5元")));
    for (QPushButton* b : {form_->ExitButton(), form_->UpdateButton(), form_->CalculateButton()}) {
      QVERIFY(!b->isDefault());
      QVERIFY(!b->autoDefault());
    }
    press(form_->ExitButton());  // 退出
    QVERIFY(!form_->isVisible());
  }

  // A paste is kept whole, far beyond QLineEdit's usual 32767 characters.
  void longPasteIsKeptWhole() {
    const QString pasted = QString(100000, u'0') + u'5';
    QGuiApplication::clipboard()->setText(pasted);
    QLineEdit* edit = form_->PowerField();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text().size(), pasted.size());
    QCOMPARE(edit->text(), pasted);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_7);
    QCOMPARE(edit->text(), pasted + u'7');
  }

  // Every way of pasting keeps a long text whole and unfiltered, at the
  // cursor (or the drop point); after typing, undo takes the typing out,
  // then the paste in one step.
  void longPasteByEveryRoute_data() {
    QTest::addColumn<QString>("route");
    for (const char* route :
         {"Ctrl+V", "Shift+Insert", "context menu", "middle button", "drop"}) {
      QTest::newRow(route) << QString::fromLatin1(route);
    }
  }
  void longPasteByEveryRoute() {
    QFETCH(QString, route);
    const QString pasted = QString(TEdit::kWholeInsert, u'0') + QStringLiteral("-5a,");
    TEdit* edit = form_->PowerField();
    edit->setText(QStringLiteral("1000"));
    edit->setCursorPosition(1);
    const QPoint at = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (route == QStringLiteral("Ctrl+V")) {
      clipboard->setText(pasted);
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else if (route == QStringLiteral("Shift+Insert")) {
      clipboard->setText(pasted);
      QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (route == QStringLiteral("context menu")) {
      clipboard->setText(pasted);
      QContextMenuEvent menu_event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
      QApplication::sendEvent(edit, &menu_event);
      auto* menu = edit->findChild<QMenu*>();
      QVERIFY(menu);
      QAction* paste = TEdit::MenuAction(*menu, "&Paste");
      QVERIFY(paste && paste->isEnabled());
      paste->trigger();
      menu->close();
    } else if (route == QStringLiteral("middle button")) {
      if (!clipboard->supportsSelection()) QSKIP("no selection on this platform");
      clipboard->setText(pasted, QClipboard::Selection);
      QTest::mouseClick(edit, Qt::MiddleButton, {}, at);
    } else {
      QMimeData data;
      data.setText(pasted);
      QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
      // Straight to the field: QApplication delivers drops of a drag only.
      static_cast<QObject*>(edit)->event(&drop);
    }
    QCOMPARE(edit->text().size(), pasted.size() + 4);
    QCOMPARE(edit->text(), u'1' + pasted + QStringLiteral("000"));
    QCOMPARE(edit->cursorPosition(), pasted.size() + 1);
    QTest::keyClick(edit, Qt::Key_7);
    QCOMPARE(edit->text(), u'1' + pasted + QStringLiteral("7000"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), u'1' + pasted + QStringLiteral("000"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("1000"));
    QCOMPARE(edit->cursorPosition(), 1);
  }

  // The text cursor blinks in a field, but stands still in one holding a
  // long text: each blink would repaint, and so shape, the whole text.
  void cursorStillInALongText() {
    struct PaintCounter : QObject {
      int paints = 0;
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
      }
    } counter;
    TEdit* edit = form_->PowerField();
    edit->setFocus();
    edit->installEventFilter(&counter);
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    for (const qsizetype size : {qsizetype{10}, TEdit::kLongText}) {
      edit->setText(QString(size, u'1'));
      QTest::qWait(100);  // the change itself is painted
      counter.paints = 0;
      QTest::qWait(flash * 3 / 2);
      if (size < TEdit::kLongText) {
        QVERIFY2(counter.paints > 0, "the cursor does not blink at all here");
      } else {
        QCOMPARE(counter.paints, 0);
      }
    }
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_5);  // still edits as before
    QCOMPARE(edit->text().size(), TEdit::kLongText + 1);
  }

  // The result area is a plain editable text: no filter there.
  void resultAreaTakesAnyText() {
    form_->ResultArea()->setFocus();
    QTest::keyClicks(form_->ResultArea(), QStringLiteral("a-,"));
    QCOMPARE(form_->ResultArea()->toPlainText(), QStringLiteral("a-,"));
  }

 private:
  std::unique_ptr<TForm1> form_;
};

VOLTESSA_APP_TEST_MAIN(KeysTest)
#include "keys_test.moc"
