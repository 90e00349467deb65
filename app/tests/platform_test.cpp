// The platform layer under the window: the style manager, the event
// dispatch's error box, the locale's decimal separator, Qt's own texts in
// Chinese, the pictures' decoding, and the creation order of CreateForm.
#include <QDir>
#include <QPainter>
#include <QSet>
#include <QTemporaryFile>
#include <QTest>
#include <QScopeGuard>

#include <stdexcept>

#include "AppTest.h"
#include "widgets/StyleManager.h"
#include "platform/Png.h"
#include "voltessa/decimal_separator.h"
#include "voltessa/errors.h"
#include "platform/Locale.h"

namespace {

// An object whose event handler fails, as a handler of ours might.
class Failing : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) {
      throw voltessa::EOverflow(u"Floating point overflow");
    }
    if (e->type() == QEvent::User + 1) throw std::runtime_error("Done.");
    return QObject::event(e);
  }
};

class Probe : public TForm {
 public:
  Probe() {
    connect(this, &TForm::Create, this, [this] { seen_by_create = Current; });
  }
  static inline Probe* Current = nullptr;
  Probe* seen_by_create = nullptr;
};

}  // namespace

class PlatformTest : public QObject {
  Q_OBJECT

 private slots:
  void unknownStyleIsReportedAndTheLookStays() {
    BoxRecorder boxes;
    const QString before = qApp->styleSheet();
    QVERIFY(!before.isEmpty());
    QVERIFY(!TStyleManager::TrySetStyle(QStringLiteral("Carbon"), true));
    QCOMPARE(qApp->styleSheet(), before);
    QCOMPARE(TStyleManager::ActiveStyleName(), QStringLiteral("Tablet Light"));
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("Style 'Carbon' not found."));
    QCOMPARE(boxes.boxes[0].icon, QMessageBox::Critical);

    QVERIFY(!TStyleManager::TrySetStyle(QStringLiteral("Carbon"), false));
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
  }

  // A style that is there but whose palette does not read (a fault of the
  // resources, here the test's own :/styles/Broken.*) says so, not that
  // the style is missing; the look stays.
  void malformedPaletteIsReportedAsSuch() {
    BoxRecorder boxes;
    const QString before = qApp->styleSheet();
    QVERIFY(QFile::exists(QStringLiteral(":/styles/Broken.palette")));
    QVERIFY(!TStyleManager::TrySetStyle(QStringLiteral("Broken"), true));
    QCOMPARE(qApp->styleSheet(), before);
    QCOMPARE(TStyleManager::ActiveStyleName(), QStringLiteral("Tablet Light"));
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("Style 'Broken' has a malformed palette."));
  }

  // A failure leaving an event handler reaches the event dispatch, which
  // shows it and carries on.
  void eventDispatchShowsFailuresAndGoesOn() {
    BoxRecorder boxes;
    Failing failing;
    QEvent overflow(QEvent::User);
    QEvent done(static_cast<QEvent::Type>(QEvent::User + 1));
    QCoreApplication::sendEvent(&failing, &overflow);
    QCoreApplication::sendEvent(&failing, &done);
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QCOMPARE(boxes.boxes.size(), std::size_t{3});
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("Floating point overflow."));
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("Voltessa"));
    QCOMPARE(boxes.boxes[1].text, QStringLiteral("Done."));
    QCOMPARE(boxes.boxes[2].text, QStringLiteral("Floating point overflow."));
  }

  // Read at start and again when the system announces a locale change.
  // ctest runs this once more under LC_ALL=de_DE.UTF-8.
  // (separator_test.cpp runs the whole table of locale environments.)
  void decimalSeparatorComesFromTheLocale() {
    const char16_t point = voltessa::LocaleDecimalSeparator();
    if (qgetenv("LC_ALL").startsWith("de_DE")) QCOMPARE(point, u',');
    QCOMPARE(platform::FormatSettings.DecimalSeparator, point);
    platform::FormatSettings.DecimalSeparator = u'#';
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(platform::FormatSettings.DecimalSeparator, point);
  }

  void qtTextsAreChinese() {
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"),
             QStringLiteral("确定"));
    QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "&Copy"),
             QStringLiteral("复制(&C)"));
  }

  // Every size the icon theme gets, each the very picture installed there,
  // the large ones once a window has been painted.
  void applicationIconHasEveryThemeSize() {
    auto form = NewShownForm();
    QVERIFY(form && QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY(QApplication::windowIcon().availableSizes().contains(QSize(256, 256)));
    const QIcon icon = QApplication::windowIcon();
    QList<QSize> expected;
    for (const int size : {VOLTESSA_ICON_SIZES}) {
      expected << QSize(size, size);
      const QImage theme(QStringLiteral(VOLTESSA_ICON_DIR "/%1x%1/" VOLTESSA_APP_ID ".png").arg(size));
      QVERIFY2(!theme.isNull(), qPrintable(QString::number(size)));
      // Compared premultiplied, as a pixmap holds it.
      const auto format = QImage::Format_ARGB32_Premultiplied;
      QCOMPARE(icon.pixmap(QSize(size, size)).toImage().convertToFormat(format),
               theme.convertToFormat(format));
    }
    QCOMPARE(icon.availableSizes(), expected);
  }

  // Shells match the windows to the installed desktop entry by this name:
  // the name of the one entry the installation holds, without ".desktop".
  void desktopFileNameIsTheInstalledEntrysName() {
    const QStringList entries = QDir(QStringLiteral(VOLTESSA_DESKTOP_ENTRY_DIR))
                                    .entryList({QStringLiteral("*.desktop")}, QDir::Files);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"), entries[0]);
  }

  // Our libpng path against Qt's own reader, pixel for pixel.
  void readPngDecodesAsQtDoes_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("window icon, 256") << QStringLiteral(":/icons/256.png");
    QTest::newRow("About picture") << QStringLiteral(":/about.png");
  }
  void readPngDecodesAsQtDoes() {
    QFETCH(QString, path);
    const QImage ours = platform::ReadPng(path);
    const QImage qt = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!qt.isNull());
    QCOMPARE(ours.format(), QImage::Format_ARGB32);
    QCOMPARE(ours.size(), qt.size());
    QVERIFY(ours == qt);
  }

  void readPngGivesNullForWhatIsNoPng() {
    QVERIFY(platform::ReadPng(QStringLiteral(":/missing.png")).isNull());
    QTemporaryFile text;
    QVERIFY(text.open());
    text.write("\x89PNG but not one");
    text.close();
    QVERIFY(platform::ReadPng(text.fileName()).isNull());
  }

  // The stand-in fonts' 12-pixel bitmaps are drawn only without smoothing:
  // black text on white in a control's font gives no shade in between.
  void textIsDrawnUnsmoothed() {
    const auto form = NewForm();
    QImage image(240, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(form->PromptFor(TForm1::Field::Power)->font());
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("消耗功率 1000 W 元 0.5"));
    painter.end();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y) & 0xFFFFFF);
    }
    QVERIFY2(colours == (QSet<QRgb>{0xFFFFFF, 0x000000}),
             qPrintable(QStringLiteral("%1 colours, not black and white").arg(colours.size())));
  }

  void createFormNamesTheFormBeforeItsCreateHandler() {
    Application->CreateForm(Probe::Current);
    const auto cleanup = qScopeGuard([] { delete Probe::Current; });
    QVERIFY(Probe::Current != nullptr);
    QCOMPARE(Probe::Current->seen_by_create, Probe::Current);
  }
};

VOLTESSA_APP_TEST_MAIN(PlatformTest)
#include "platform_test.moc"
