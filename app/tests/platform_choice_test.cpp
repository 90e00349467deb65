// The choice of Qt platform from the environment: the user's
// QT_QPA_PLATFORM as it is; otherwise X first wherever X is available.
#include <QTest>

#include "startup/linux/PlatformChoice.h"

using startup::os::ChoosePlatform;
using startup::os::DisplayEnvironment;

class PlatformChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  void choice_data() {
    QTest::addColumn<QString>("qpa_platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland_display");
    QTest::addColumn<QString>("wayland_socket");
    QTest::addColumn<QString>("platforms");
    QTest::addColumn<bool>("from_user");
    const QString none;
    // The desktops people run.
    QTest::newRow("X11 session") << none << ":0" << none << none << "xcb" << false;
    QTest::newRow("GNOME or KDE on Wayland, with Xwayland")
        << none << ":0" << "wayland-0" << none << "xcb;wayland" << false;
    QTest::newRow("Wayland only") << none << none << "wayland-0" << none << "wayland" << false;
    QTest::newRow("Wayland connection handed down")
        << none << none << none << "3" << "wayland" << false;
    QTest::newRow("Xwayland and a handed-down connection")
        << none << ":1" << none << "3" << "xcb;wayland" << false;
    QTest::newRow("no display") << none << none << none << none << "" << false;
    // Whatever the user set is respected, even where X is available.
    QTest::newRow("user chose wayland")
        << "wayland" << ":0" << "wayland-0" << none << "wayland" << true;
    QTest::newRow("user chose a list") << "wayland;xcb" << ":0" << "wayland-0" << none
                                       << "wayland;xcb" << true;
    QTest::newRow("user chose offscreen, no display")
        << "offscreen" << none << none << none << "offscreen" << true;
    QTest::newRow("user chose xcb with arguments")
        << "xcb:nograb" << ":0" << none << none << "xcb:nograb" << true;
    QTest::newRow("unknown name is the user's too")
        << "bogus" << ":0" << none << none << "bogus" << true;
  }
  void choice() {
    QFETCH(QString, qpa_platform);
    QFETCH(QString, display);
    QFETCH(QString, wayland_display);
    QFETCH(QString, wayland_socket);
    QFETCH(QString, platforms);
    QFETCH(bool, from_user);
    const DisplayEnvironment env{qpa_platform.toStdString(), display.toStdString(),
                                 wayland_display.toStdString(), wayland_socket.toStdString(), {}};
    const startup::os::PlatformChoice choice = ChoosePlatform(env);
    QCOMPARE(QString::fromStdString(choice.platforms), platforms);
    QCOMPARE(choice.from_user, from_user);
  }
};

QTEST_APPLESS_MAIN(PlatformChoiceTest)
#include "platform_choice_test.moc"
