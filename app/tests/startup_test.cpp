// The program's own start-up, run as the program runs it: the prepared
// application, Form1 made the main form by CreateForm, the event loop that
// the main form's closing ends and no other window's closing does.
#include <QTimer>

#include "AppTest.h"
#include "widgets/StyleManager.h"

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void applicationIsPrepared() {
    QCOMPARE(Application->Title, QStringLiteral("Voltessa"));
    QCOMPARE(TStyleManager::ActiveStyleName(), QStringLiteral("Tablet Light"));
    QCOMPARE(QApplication::font().styleStrategy(), QFont::NoAntialias);
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(VOLTESSA_APP_ID));
    QVERIFY(!QApplication::windowIcon().isNull());
  }

  // Run() shows the main form; closing a second form leaves the loop
  // running, closing the main form ends it. A guard ends a loop that
  // would otherwise never stop, and the test then fails.
  void mainFormIsForm1AndOnlyItsClosingQuits() {
    startup::CreateMainWindow();
    TForm1* const main_form = Form1;
    QVERIFY(main_form != nullptr);
    QCOMPARE(Application->MainForm(), main_form);
    QCOMPARE(main_form->windowTitle(), QStringLiteral("Voltessa" VOLTESSA_VERSION_TEXT));
    startup::CreateMainWindow();
    TForm1* const second = Form1;
    QVERIFY(second != main_form);
    QCOMPARE(Application->MainForm(), main_form);

    bool shown = false;
    bool ran_on = false;
    bool timed_out = false;
    QTimer::singleShot(0, [&] {
      shown = main_form->isVisible();
      second->show();
      second->close();
      QTimer::singleShot(50, [&] {
        ran_on = true;
        main_form->close();
      });
    });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [&] {
      timed_out = true;
      QCoreApplication::quit();
    });
    guard.start(10000);
    Application->Run();
    QVERIFY(shown);
    QVERIFY(ran_on);
    QVERIFY(!timed_out);
    QVERIFY(!main_form->isVisible());
  }
};

VOLTESSA_APP_TEST_MAIN(StartupTest)
#include "startup_test.moc"
