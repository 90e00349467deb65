// The message boxes' size and place: wide enough for the caption, never
// larger than the screen's free area, a long message wrapped and scrolled
// inside the box with its button in view and every character reachable.
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>

#include <QTimer>

#include "AppTest.h"
#include "windows/BoxKeeper.h"

namespace {

// A caption in a bold 11-point title font, centred on a title bar with a
// 32-pixel close button and 8 pixels of padding on each side of it.
int CaptionBarWidth(const QString& caption) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  font.setPointSizeF(std::max<qreal>(font.pointSizeF(), 11));
  return QFontMetrics(font).horizontalAdvance(caption) + 2 * (32 + 8);
}

// The message of an error box for a megabyte pasted as price.
QString PastedMegabyte(const QString& unit) {
  QString text;
  while (text.size() < 1024 * 1024) text += unit;
  return QStringLiteral("'") + text + QStringLiteral("' is not a valid floating point value");
}

}  // namespace

class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void noticeBoxFitsItsCaption() {
    BoxRecorder boxes;
    int width = 0;
    QRect frame;
    boxes.on_box = [&](TMessageBox& box) {
      box.show();
      width = box.width();
      frame = box.frameGeometry();
      box.hide();
    };
    widgets::ShowNotice(QStringLiteral("输入格式有误."));
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
    QVERIFY2(width >= CaptionBarWidth(QStringLiteral("Voltessa")),
             qPrintable(QString::number(width)));
    // Centred by its frame on the screen.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY((frame.center() - area.center()).manhattanLength() <= 2);
  }

  // The notice belongs to the window (so that it stays in front of it),
  // yet stands in the centre of the screen, not over the window.
  void noticeBoxOwnedByTheFormCentredOnTheScreen() {
    const auto form = NewShownForm();
    QVERIFY(form != nullptr);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The first move is taken as the window manager's, which the form
    // answers by centring itself once more; the second one stays.
    for (int i = 0; i < 2; ++i) {
      form->move(area.topLeft());
      QCoreApplication::processEvents();
    }
    QTRY_COMPARE(form->frameGeometry().topLeft(), area.topLeft());
    BoxRecorder boxes;
    QRect frame;
    boxes.on_box = [&](TMessageBox& box) {
      box.show();
      frame = box.frameGeometry();
      box.hide();
    };
    widgets::ShowNotice(QStringLiteral("输入格式有误."));
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
    QCOMPARE(boxes.boxes[0].owner, form.get());
    QVERIFY2((frame.center() - area.center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(frame.center().x()).arg(frame.center().y())));
  }

  // A box has a title and a close button but no minimise button: one
  // minimised on its own would leave its window blocked, nothing in sight.
  void boxesOfferNoMinimise() {
    BoxRecorder boxes;
    boxes.on_box = [](TMessageBox& box) {
      const Qt::WindowFlags flags = box.windowFlags();
      QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));  // only the hints below
      QVERIFY(flags.testFlag(Qt::WindowTitleHint));
      QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
      QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
      QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    };
    widgets::ShowNotice(QStringLiteral("输入格式有误."));
    widgets::ShowError(QStringLiteral("Floating point overflow"));
    QCOMPARE(boxes.boxes.size(), std::size_t{2});
  }

  // A box minimised anyway (a window menu, a title bar of the
  // compositor's) takes its window along, and comes back with it.
  void minimisedBoxTakesItsWindowAlong() {
    const auto form = NewShownForm();
    QVERIFY(form != nullptr);
    bool minimised_along = false;
    bool box_back = false;
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      QVERIFY(box != nullptr);
      box->setWindowState(Qt::WindowMinimized);
      minimised_along = form->isMinimized();
      windows::BringBack(box);
      box_back = !box->isMinimized() && box->isVisible();
      box->close();
    });
    widgets::ShowNotice(QStringLiteral("输入格式有误."));  // runs modally
    QVERIFY(minimised_along);
    QVERIFY(box_back);
  }

  // Short texts keep to one line, with no scroll bar.
  void shortMessageNeedsNoScrolling() {
    BoxRecorder boxes;
    boxes.on_box = [&](TMessageBox& box) {
      box.show();
      QVERIFY(QTest::qWaitForWindowExposed(&box));
      QVERIFY(!box.textView()->verticalScrollBar()->isVisible());
      QCOMPARE(box.textView()->document()->lineCount(), 1);
      box.hide();
    };
    widgets::ShowError(QStringLiteral("Floating point overflow"));
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
  }

  // With no window active (a Wayland compositor without a keyboard), the
  // error box still belongs to the form, and so has the form's fonts.
  void errorBoxOwnedByTheFormWhenNoWindowIsActive() {
    const auto form = NewShownForm();
    QVERIFY(form != nullptr);
    QApplication::setActiveWindow(nullptr);
    QTRY_VERIFY(QApplication::activeWindow() == nullptr);
    BoxRecorder boxes;
    widgets::ShowError(QStringLiteral("Floating point overflow"));
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
    QCOMPARE(boxes.boxes[0].owner, form.get());
  }

  void longMessageFitsTheScreen_data() {
    QTest::addColumn<QString>("message");
    QTest::newRow("words") << PastedMegabyte(QStringLiteral("12 45 "));
    QTest::newRow("lines") << PastedMegabyte(QStringLiteral("1245\n"));
    QTest::newRow("unbroken") << PastedMegabyte(QStringLiteral("1"));
    QTest::newRow("wide characters") << PastedMegabyte(QStringLiteral("元"));
  }
  void longMessageFitsTheScreen() {
    QFETCH(QString, message);
    const std::unique_ptr<TForm1> form = NewShownForm();
    QVERIFY(form);
    BoxRecorder boxes;
    boxes.on_box = [&](TMessageBox& box) {
      box.show();
      QVERIFY(QTest::qWaitForWindowExposed(&box));
      const QRect area = box.screen()->availableGeometry();
      QVERIFY2(area.contains(box.frameGeometry()),
               qPrintable(QStringLiteral("%1x%2").arg(box.width()).arg(box.height())));
      // The button is inside the box and shown.
      QAbstractButton* button = box.buttons().front();
      QVERIFY(button->isVisible());
      QVERIFY(box.rect().contains(
          QRect(button->mapTo(&box, QPoint()), button->size())));
      // The view holds the whole text, wraps it inside its width and can
      // scroll to the closing quote and the full stop.
      QPlainTextEdit* view = box.textView();
      QCOMPARE(view->toPlainText(), box.text());
      QVERIFY(box.text().endsWith(QStringLiteral("' is not a valid floating point value.")));
      QScrollBar* bar = view->verticalScrollBar();
      QVERIFY(bar->isVisible());
      bar->setValue(bar->maximum());
      const QTextBlock last = view->document()->lastBlock();
      const QTextLayout* layout = last.layout();
      QVERIFY(layout->lineCount() > 0);
      for (int i = 0; i < layout->lineCount(); ++i) {
        QVERIFY(layout->lineAt(i).naturalTextWidth() <= view->viewport()->width());
      }
      QTextCursor end(view->document());
      end.movePosition(QTextCursor::End);
      QVERIFY(view->viewport()->rect().contains(view->cursorRect(end)));
      box.hide();
    };
    form->FieldFor(TForm1::Field::Price)->setText(message.mid(1, message.indexOf(u'\'', 1) - 1));
    QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
    QCOMPARE(boxes.boxes.front().text, message + u'.');
  }
};

VOLTESSA_APP_TEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
