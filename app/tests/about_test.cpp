// The update link and the About page: the address handed to the browser,
// the host label, and the picture as the user sees it (read back with
// zbar).
#include <QDesktopServices>
#include <QUrl>

#include "AboutPage.h"
#include "AppTest.h"
#include "ZbarDecode.h"

namespace {

// Each test works on a fresh form, while a catcher registered as Qt's handler for http addresses
// records what would otherwise go to the browser. A click on the update button thus ends as a
// string in a list, compared with an address built from the same build-time macros. The page test
// grabs the whole window and decodes the picture from its pixels, and the table at the end calls
// the label-fitting function directly with hosts of several lengths.
const QString kHost = QStringLiteral(VOLTESSA_WEB_HOST);

}  // namespace

class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QStringList opened;
 public slots:
  // Qt looks this slot up by the name given to setUrlHandler, so a rename here compiles but no
  // longer catches anything.
  void open(const QUrl& url) { opened << url.toString(); }
};

class AboutTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    form_ = NewForm();
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher_, "open");
    // The catcher outlives a single test, unlike the form, so addresses from the test before must
    // go.
    catcher_.opened.clear();
  }
  void cleanup() {
    // The handler is registered for the whole process and points at this object's member, so it is
    // taken back after every test.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    form_.reset();
  }

  void updateButtonOpensTheAddressEachTime() {
    QTest::mouseClick(form_->UpdateButton(), Qt::LeftButton);
    QTest::mouseClick(form_->UpdateButton(), Qt::LeftButton);
    const QString expected = QStringLiteral("http://") + kHost +
                             QStringLiteral("/?v=voltessa" VOLTESSA_VERSION_TEXT);
    QCOMPARE(catcher_.opened, (QStringList{expected, expected}));
  }

  void addressCarriesTheVersionFieldAsItIs() {
    form_->VersionField()->setText(QStringLiteral("2.00.20991231"));
    QTest::mouseClick(form_->UpdateButton(), Qt::LeftButton);
    QCOMPARE(catcher_.opened,
             QStringList{QStringLiteral("http://") + kHost +
                         QStringLiteral("/?v=voltessa2.00.20991231")});
  }

  void aboutPageShowsHostAndPictureAsTheUserSeesThem() {
    form_->show();
    form_->Pages()->setCurrentWidget(form_->AboutTab());
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QCOMPARE(form_->HostLabel()->text(), kHost);
    QVERIFY(form_->HostLabel()->isVisible());
    // bottom() is the last row inside the label: one at y 64 and 12 high ends at row 75, clear of
    // a picture that starts at 82.
    QVERIFY(form_->HostLabel()->geometry().bottom() < form_->AboutPicture()->y());
    QVERIFY(form_->HostLabel()->sizeHint().width() <= form_->HostLabel()->width());

    const QPixmap picture = form_->AboutPicture()->pixmap();
    QCOMPARE(picture.size(), QSize(250, 248));
    QCOMPARE(form_->AboutPicture()->geometry(), QRect(120, 82, 257, 257));
    // Drawn at its own size at the box's top-left corner.
    QCOMPARE(form_->AboutPicture()->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QVERIFY(!form_->AboutPicture()->hasScaledContents());

    QCOMPARE(DecodeQr(form_->grab().toImage()),
             QStringList{QStringLiteral("http://") + kHost + u'/'});
  }

  // Whatever the host's length, all of it shows, clear of the picture.
  void hostLabelGrowsToFit_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QRect>("geometry");
    // 63 characters is the longest label DNS allows. Three of these, three dots and 61 more make
    // 253, the longest host name.
    const QString label63 = QString(63, u'a');
    QTest::newRow("short") << "localhost" << QRect(200, 64, 84, 12);
    QTest::newRow("default") << "voltessa.example" << QRect(200, 64, 96, 12);
    // The expected widths come to 6 pixels a character: 61 characters need 366, more than the 298
    // right of x 200, so the label moves left to 498 - 366 = 132. The longest host fits 83
    // characters a line and takes four lines, growing upwards so that its lower edge stays at 76.
    QTest::newRow("wider than the room right of 200")
        << QString(56, u'h') + QStringLiteral(".test") << QRect(132, 64, 366, 12);
    QTest::newRow("longest, four lines")
        << label63 + u'.' + label63 + u'.' + label63 + u'.' + QString(61, u'b')
        << QRect(0, 28, 498, 48);
  }
  void hostLabelGrowsToFit() {
    QFETCH(QString, host);
    QFETCH(QRect, geometry);
    QLabel* label = form_->HostLabel();
    label->setGeometry(200, 64, 84, 12);
    FitHostLabel(label, host, 498);
    QCOMPARE(label->geometry(), geometry);
    // Fitting may put line breaks into the shown text; without them it must be the host again, and
    // the accessible name never has them.
    QCOMPARE(label->text().remove(u'\n'), host);
    QCOMPARE(label->accessibleName(), host);
    QVERIFY(label->heightForWidth(label->width()) <= label->height());
  }

 private:
  std::unique_ptr<TForm1> form_;
  UrlCatcher catcher_;
};

VOLTESSA_APP_TEST_MAIN(AboutTest)
#include "about_test.moc"
