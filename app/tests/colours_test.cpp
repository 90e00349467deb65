// Tablet Light owns every colour: started under a dark desktop theme (or
// its class palettes, set as Qt sets a platform theme's), the window and
// both message boxes show dark text on light surfaces, read from the
// rendered pixels, and no palette role keeps the theme's colour.
#include <QFile>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <cmath>
#include <cstdio>

#include "AppTest.h"
#include "look/Palette.h"
#include "widgets/StyleManager.h"

namespace {

// Set in main() before the style applies: the desktop theme's text colour.
QColor g_theme_text;

// The palettes a dark platform theme gives: the application's and, as
// QApplication installs them from a theme, one per widget class.
void SetDarkClassPalettes() {
  QPalette dark(QColor(0x42, 0x42, 0x45), QColor(0x22, 0x20, 0x20));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text,
                                   QPalette::ButtonText, QPalette::PlaceholderText}) {
    dark.setColor(role, Qt::white);
  }
  dark.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
  QApplication::setPalette(dark);
  for (const char* name : {"QAbstractButton", "QMessageBoxLabel", "QTabBar", "QLabel",
                           "QGroupBox", "QTextEdit", "QTextControl", "QLineEdit"}) {
    QApplication::setPalette(dark, name);
  }
}

double Luminance(QRgb c) {
  const auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) +
         0.0722 * channel(qBlue(c));
}

double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Checks that `area` of `picture` holds text: its most common colour is
// the background, and at least a few glyph pixels (a "W" has few) stand
// out from it with the contrast that body text needs (4.5:1).
void VerifyReadable(const QImage& picture, const QRect& area, const char* what) {
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++counts[picture.pixel(x, y)];
  }
  QRgb background = 0;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most) std::tie(background, most) = std::pair(it.key(), it.value());
  }
  int readable = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (Contrast(it.key(), background) >= 4.5) readable += it.value();
  }
  QVERIFY2(readable >= 5,
           qPrintable(QStringLiteral("%1: %2 text pixels on %3")
                          .arg(QLatin1String(what)).arg(readable)
                          .arg(QColor(background).name())));
  QVERIFY2(Luminance(background) > 0.5, what);  // the light look stays
}

QRect In(const QWidget* w, const QWidget* top) {
  return QRect(w->mapTo(top, QPoint()), w->size());
}

// Every role in every group of the palette that `w` takes (before its
// sheet rules colour it) is the style's.
void VerifyStylePalette(const QWidget* w) {
  QFile file(QStringLiteral(":/styles/Tablet Light.palette"));
  QVERIFY(file.open(QIODevice::ReadOnly));
  // Anything the file does not set stays this colour, which no style has.
  QPalette expected(QColor(1, 2, 3));
  QVERIFY(look::ParsePalette(QString::fromUtf8(file.readAll()), expected));
  for (int g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
      if (r == QPalette::NoRole) continue;
      const auto group = static_cast<QPalette::ColorGroup>(g);
      const auto role = static_cast<QPalette::ColorRole>(r);
      QVERIFY2(QApplication::palette(w).color(group, role) == expected.color(group, role),
               qPrintable(QStringLiteral("%1 group %2 role %3")
                              .arg(QLatin1String(w->metaObject()->className()))
                              .arg(g).arg(r)));
    }
  }
}

void VerifyBox(TMessageBox& box) {
  box.show();
  const QImage picture = box.grab().toImage();
  VerifyReadable(picture, In(box.textView()->viewport(), &box), "message text");
  VerifyReadable(picture, In(box.buttons().front(), &box), "button");
  for (const QWidget* w : box.findChildren<QWidget*>()) VerifyStylePalette(w);
  box.hide();
}

}  // namespace

class ColoursTest : public QObject {
  Q_OBJECT

 private slots:
  // Guards the test itself: the desktop theme in effect was a dark one.
  void themeIsDark() { QVERIFY2(g_theme_text.lightness() > 200, "no dark theme"); }

  void labelsAreReadable() {
    const std::unique_ptr<TForm1> form = NewShownForm();
    QVERIFY(form);
    const QImage page = form->grab().toImage();
    for (const auto& [label, edit] :
         {std::pair(form->PromptFor(TForm1::Field::Power), form->PowerField()), std::pair(form->PromptFor(TForm1::Field::Hours), form->FieldFor(TForm1::Field::Hours)),
          std::pair(form->PromptFor(TForm1::Field::Price), form->FieldFor(TForm1::Field::Price))}) {
      const QRect all = In(label, form.get());
      const QRect field = In(edit, form.get());
      VerifyReadable(page, all.adjusted(0, 0, field.left() - all.right() - 1, 0),
                     qPrintable(label->objectName() + QStringLiteral(" prompt")));
      VerifyReadable(page, all.adjusted(field.right() + 1 - all.left(), 0, 0, 0),
                     qPrintable(label->objectName() + QStringLiteral(" unit")));
    }
    VerifyReadable(page, In(form->Explanation(), form.get()), "explanation");
    form->Pages()->setCurrentWidget(form->AboutTab());
    VerifyReadable(form->grab().toImage(), In(form->HostLabel(), form.get()), "host label");
    for (const QWidget* w : form->findChildren<QWidget*>()) VerifyStylePalette(w);
  }

  // The boxes, and the window behind them, inactive now.
  void messageBoxesAreReadable() {
    const std::unique_ptr<TForm1> form = NewShownForm();
    QVERIFY(form);
    BoxRecorder boxes;
    boxes.on_box = [&](TMessageBox& box) {
      VerifyBox(box);
      box.show();
      QVERIFY(QTest::qWaitForWindowActive(&box));
      VerifyReadable(form->grab().toImage(), In(form->Explanation(), form.get()),
                     "explanation behind a box");
      box.hide();
    };
    form->PowerField()->clear();
    QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);  // notice box
    form->PowerField()->setText(QStringLiteral("x"));
    QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);  // error box
    QCOMPARE(boxes.boxes.size(), std::size_t{2});
  }

  void incompletePaletteIsRefused_data() {
    QTest::addColumn<QString>("change");  // to the first role's line
    QTest::newRow("role missing") << QString();
    QTest::newRow("unknown role") << "Windowtext #000000 #000000 #bebebe";
    QTest::newRow("group missing") << "WindowText #000000 #000000";
    QTest::newRow("bad colour") << "WindowText #000000 #000000 #bebebeX";
    QTest::newRow("role twice") << "Button #000000 #000000 #bebebe";
  }
  void incompletePaletteIsRefused() {
    QFETCH(QString, change);
    QFile file(QStringLiteral(":/styles/Tablet Light.palette"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    const auto first = std::find_if(lines.begin(), lines.end(), [](const QString& l) {
      return l.startsWith(QStringLiteral("WindowText"));
    });
    QVERIFY(first != lines.end());
    QPalette palette;
    QVERIFY(look::ParsePalette(lines.join(u'\n'), palette));
    *first = change;
    QVERIFY(!look::ParsePalette(lines.join(u'\n'), palette));
  }

  // A change of the desktop theme installs its class palettes again, as
  // Qt does before it tells the windows; the style's come back.
  void themeChangeKeepsTheStyleColours() {
    const std::unique_ptr<TForm1> form = NewShownForm();
    QVERIFY(form);
    SetDarkClassPalettes();
    QEvent change(QEvent::ThemeChange);
    QCoreApplication::sendEvent(form->windowHandle(), &change);
    VerifyReadable(form->grab().toImage(), In(form->Explanation(), form.get()), "explanation");
    VerifyStylePalette(form->Explanation());
  }
};

int main(int argc, char** argv) {
  // The GTK theme needs an X display even on the offscreen platform.
  if (qgetenv("QT_QPA_PLATFORMTHEME") == "gtk3" && qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::puts("SKIP   : the GTK theme needs an X display");
    return 0;
  }
  TApplication app(argc, argv);
  // Without a dark desktop theme to run under (the qt6ct run gives one),
  // set its palettes as Qt would, before the program's start-up.
  if (qEnvironmentVariableIsSet("VOLTESSA_TEST_DARK_CLASS_PALETTES")) {
    SetDarkClassPalettes();
  }
  QLabel probe;
  g_theme_text = QApplication::palette(&probe).color(QPalette::WindowText);
  startup::PrepareApplication();
  ColoursTest tests;
  return QTest::qExec(&tests, argc, argv);
}

#include "colours_test.moc"
