// Text and the About picture at the device pixel ratio of the screen. ctest
// runs this at QT_SCALE_FACTOR 1, 1.5 and 2, and once on two screens of
// ratios 1 and 2 (offscreen-screens.json) to move the window between them.
// At a ratio of 1 the text keeps the two colours of unsmoothed bitmap
// glyphs; at any other it is smoothed. The picture stays sharp (no colour
// that the picture over its background does not have) and reads as a QR
// code at every ratio. Once more under qt6ct, a platform theme that sets a
// font of its own once the event loop runs: the text stays as it was.
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QWindow>

#include "AppTest.h"
#include "ZbarDecode.h"
#include "platform/Png.h"
#include "look/LookKeeper.h"

namespace {

const QString kAddress =
    QStringLiteral("http://") + QStringLiteral(VOLTESSA_WEB_HOST) + u'/';

QSet<QRgb> Colours(const QImage& image) {
  QSet<QRgb> colours;
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) colours.insert(line[x]);
  }
  return colours;
}

// Whether `text` is drawn as the screen's ratio wants: at 1, exactly the
// two colours of unsmoothed glyphs on their background; else smoothed.
void CheckText(QWidget* label, qreal ratio) {
  QCOMPARE(label->font().styleStrategy(), look::TextStrategyFor(ratio));
  const QPixmap grab = label->grab();
  QCOMPARE(grab.devicePixelRatio(), ratio);
  const qsizetype colours = Colours(grab.toImage()).size();
  if (ratio == 1.0) {
    QCOMPARE(colours, qsizetype{2});
  } else {
    QVERIFY2(colours > 2, qPrintable(QString::number(colours)));
  }
}

// Whether a platform theme plugin whose file name contains `name` is loaded.
bool ThemePluginLoaded(const char* name) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    if (line.contains("/platformthemes/") && line.contains(name)) return true;
  }
  return false;
}

}  // namespace

class HighDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY((form_ = NewShownForm())); }
  void cleanup() { form_.reset(); }

  // First, with the window shown before the theme's first event loop, in
  // which qt6ct sets a font of its own: the theme the run asks for is in
  // effect, and the window's text is still drawn for its ratio after it.
  void textKeptThroughThePlatformTheme() {
    const QByteArray theme = qgetenv("QT_QPA_PLATFORMTHEME");
    if (theme.isEmpty()) QSKIP("no platform theme asked for");
    QVERIFY2(ThemePluginLoaded(theme.constData()), theme.constData());
    QTest::qWait(0);
    for (QWidget* label : {form_->PromptFor(TForm1::Field::Power), form_->Explanation()}) {
      CheckText(label, form_->devicePixelRatioF());
    }
  }

  void textSmoothedExceptAtRatioOne() {
    const qreal ratio = form_->devicePixelRatioF();
    qInfo("device pixel ratio %g", ratio);
    for (QWidget* label : {form_->PromptFor(TForm1::Field::Power), form_->Explanation()}) {
      CheckText(label, ratio);
    }
  }

  // A font set for the whole application after start-up, smoothed and of
  // another face and size, as a theme sets it: the windows keep theirs.
  void applicationFontReplaced() {
    const QFont ours = QApplication::font();
    QFont theirs(QStringLiteral("DejaVu Sans"), 11);
    theirs.setStyleStrategy(QFont::PreferAntialias);
    QApplication::setFont(theirs);
    QCOMPARE(QApplication::font(), ours);
    QCOMPARE(form_->PromptFor(TForm1::Field::Power)->font().pixelSize(), 12);
    CheckText(form_->PromptFor(TForm1::Field::Power), form_->devicePixelRatioF());
  }

  void messageBoxTextAsTheWindows() {
    BoxRecorder boxes;
    bool checked = false;
    boxes.on_box = [&](TMessageBox& box) {
      box.show();
      QVERIFY(QTest::qWaitForWindowExposed(&box));
      CheckText(box.textView()->viewport(), box.devicePixelRatioF());
      checked = true;
    };
    form_->PowerField()->clear();
    QTest::mouseClick(form_->CalculateButton(), Qt::LeftButton);
    QVERIFY(checked);
  }

  void aboutPictureSharpAndReadable() {
    form_->Pages()->setCurrentWidget(form_->AboutTab());
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    const QImage shown = form_->AboutPicture()->grab().toImage();
    // The picture over the page's background, as drawn at a ratio of 1:
    // every colour of the picture on screen must be one of these.
    QImage flat = platform::ReadPng(QStringLiteral(":/about.png"))
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QColor page = shown.pixelColor(shown.width() - 1, shown.height() - 1);
    {
      QPainter p(&flat);
      p.setCompositionMode(QPainter::CompositionMode_DestinationOver);
      p.fillRect(flat.rect(), page);
    }
    const QSet<QRgb> allowed = Colours(flat) << page.rgba();
    const QSet<QRgb> found = Colours(shown);
    QVERIFY2(allowed.contains(found),
             qPrintable(QStringLiteral("%1 colours not in the picture")
                            .arg((found - allowed).size())));
    QCOMPARE(DecodeQr(form_->grab().toImage()), QStringList{kAddress});
  }

  // Moved to a screen of another ratio, the window draws anew for it.
  void movedToAnotherScreen() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2) QSKIP("one screen; see offscreen-screens.json");
    form_->Pages()->setCurrentWidget(form_->AboutTab());
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    for (QScreen* screen : {screens[1], screens[0]}) {
      form_->windowHandle()->setScreen(screen);
      const qreal ratio = screen->devicePixelRatio();
      QTRY_COMPARE(form_->devicePixelRatioF(), ratio);
      CheckText(form_->Explanation(), ratio);
      QCOMPARE(DecodeQr(form_->grab().toImage()), QStringList{kAddress});
      QCOMPARE(form_->AboutPicture()->pixmap().devicePixelRatio(), ratio);
    }
  }

 private:
  std::unique_ptr<TForm1> form_;
};

VOLTESSA_APP_TEST_MAIN(HighDpiTest)
#include "hidpi_test.moc"
