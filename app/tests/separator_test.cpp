// The window's decimal separator follows the same table of locale
// environments as voltessa-calc's: read at start-up and again when the
// system announces a locale change, whether or not the C library has the
// locale generated.
#include <stdlib.h>

#include "AppTest.h"
#include "separator_cases.h"
#include "platform/Locale.h"

namespace {

// Sets exactly the case's locale variables.
void SetLocaleEnvironment(const std::vector<std::string>& assignments) {
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) unsetenv(name);
  for (const std::string& assignment : assignments) {
    const auto eq = assignment.find('=');
    setenv(assignment.substr(0, eq).c_str(), assignment.c_str() + eq + 1, 1);
  }
}

}  // namespace

class SeparatorTest : public QObject {
  Q_OBJECT

 private slots:
  void followsTheTableOfEnvironments() {
    for (const auto& c : voltessa::testing::SeparatorCases()) {
      SetLocaleEnvironment(c.environment);
      QEvent change(QEvent::LocaleChange);
      QCoreApplication::sendEvent(qApp, &change);
      QCOMPARE(static_cast<int>(platform::FormatSettings.DecimalSeparator),
               static_cast<int>(c.separator));

      // Typed text is filtered key by key; the texts are set as pasted.
      const QString separator(QChar(c.separator));
      auto form = NewForm();
      form->PowerField()->setText(QStringLiteral("60"));
      form->FieldFor(TForm1::Field::Hours)->setText(QStringLiteral("24"));
      form->FieldFor(TForm1::Field::Price)->setText(QStringLiteral("0") + separator + QStringLiteral("6"));
      QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
      const QString first = form->ResultArea()->toPlainText().section(QLatin1Char('\n'), 0, 0);
      QVERIFY2(first == QStringLiteral("每日耗电花费金额：0") + separator + QStringLiteral("864元"),
               c.name);
    }
  }
};

VOLTESSA_APP_TEST_MAIN(SeparatorTest)
#include "separator_test.moc"
