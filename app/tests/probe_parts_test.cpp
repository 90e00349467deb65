// The parts of the display probe that need no display: the Wayland round
// trip against a compositor played by the test on a socket pair, and the
// escaping of names from the environment.
#include <QTest>

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "startup/linux/AnswerProbe.h"
#include "platform/EscapedText.h"

namespace {

using Words = std::vector<std::uint32_t>;

constexpr std::chrono::milliseconds kShortLimit{300};

// A message on the wire: object, size << 16 | opcode, arguments.
Words Message(std::uint32_t object, std::uint32_t opcode, const Words& args) {
  Words words{object, static_cast<std::uint32_t>((8 + 4 * args.size()) << 16 | opcode)};
  words.insert(words.end(), args.begin(), args.end());
  return words;
}

Words Join(std::initializer_list<Words> parts) {
  Words all;
  for (const Words& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const Words kDone = Message(2, 0, {7});        // wl_callback.done(serial)
const Words kDeleteId = Message(1, 1, {2});    // wl_display.delete_id(2)
const Words kError = Message(1, 0, {1, 0, 0});  // wl_display.error, no text
const Words kLater = Message(5, 0, {});        // what follows, for libwayland

}  // namespace

Q_DECLARE_METATYPE(Words)

class ProbePartsTest : public QObject {
  Q_OBJECT

 private slots:
  void waylandRoundTrip_data() {
    QTest::addColumn<Words>("answer");
    QTest::addColumn<bool>("close_after");
    QTest::addColumn<QString>("failure");  // "" when answered
    QTest::newRow("done, delete_id") << Join({kDone, kDeleteId}) << false << QString();
    QTest::newRow("done, delete_id, more") << Join({kDone, kDeleteId, kLater}) << false
                                           << QString();
    QTest::newRow("error") << kError << false << QString();
    QTest::newRow("silent") << Words{} << false << QStringLiteral("does not answer (waited 1 s)");
    QTest::newRow("done only") << kDone << false << QStringLiteral("does not answer");
    QTest::newRow("half a header") << Words{2} << false << QStringLiteral("does not answer");
    QTest::newRow("closed") << Words{} << true << QStringLiteral("closed the connection");
    QTest::newRow("not Wayland") << Words{0x50545448, 0x312E312F} << false
                                 << QStringLiteral("does not speak Wayland");
    QTest::newRow("delete_id of another object")
        << Join({kDone, Message(1, 1, {3})}) << false << QStringLiteral("does not answer");
  }
  void waylandRoundTrip() {
    QFETCH(Words, answer);
    QFETCH(bool, close_after);
    QFETCH(QString, failure);
    int pair[2];
    QCOMPARE(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    const std::size_t bytes = answer.size() * 4;
    QCOMPARE(write(pair[1], answer.data(), bytes), static_cast<ssize_t>(bytes));
    if (close_after) shutdown(pair[1], SHUT_WR);
    const std::string result = startup::os::WaylandRoundTrip(pair[0], "w", kShortLimit);
    // The client asked for wl_display.sync(2).
    std::uint32_t sync[3] = {};
    QCOMPARE(read(pair[1], sync, sizeof sync), static_cast<ssize_t>(sizeof sync));
    QCOMPARE(Words(sync, sync + 3), Message(1, 0, {2}));
    if (failure.isEmpty()) {
      QVERIFY2(result.empty(), result.c_str());
    } else {
      QVERIFY2(QString::fromStdString(result).startsWith(
                   QStringLiteral("the Wayland display \"w\" ") + failure),
               result.c_str());
    }
    // What came after the answer is left for libwayland, untouched.
    if (answer.size() > kDone.size() + kDeleteId.size()) {
      std::uint32_t later[2] = {};
      QCOMPARE(recv(pair[0], later, sizeof later, MSG_DONTWAIT), static_cast<ssize_t>(sizeof later));
      QCOMPARE(Words(later, later + 2), kLater);
    }
    close(pair[0]);
    close(pair[1]);
  }

  void escaped_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("plain") << QByteArray(":0") << QByteArray(":0");
    QTest::newRow("quote, backslash, newline, tab")
        << QByteArray("a\"b\\c\n\t") << QByteArray("a\\\"b\\\\c\\n\\t");
    QTest::newRow("ESC and BEL") << QByteArray("\x1b]0;x\x07") << QByteArray("\\x1b]0;x\\x07");
    QTest::newRow("DEL") << QByteArray("\x7f") << QByteArray("\\x7f");
    QTest::newRow("C1 CSI") << QByteArray("\xc2\x9b" "2J") << QByteArray("\\u009b2J");
    QTest::newRow("C1 last") << QByteArray("\xc2\x9f") << QByteArray("\\u009f");
    QTest::newRow("first after C1") << QByteArray("\xc2\xa0") << QByteArray("\xc2\xa0");
    QTest::newRow("CJK") << QByteArray("\xe5\xae\x8b") << QByteArray("\xe5\xae\x8b");
    QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x94\x8c") << QByteArray("\xf0\x9f\x94\x8c");
    QTest::newRow("raw C1 byte") << QByteArray("\x9b") << QByteArray("\\x9b");
    QTest::newRow("overlong ESC") << QByteArray("\xc0\x9b") << QByteArray("\\xc0\\x9b");
    QTest::newRow("overlong three") << QByteArray("\xe0\x80\x9b") << QByteArray("\\xe0\\x80\\x9b");
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QByteArray("\\xed\\xa0\\x80");
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80")
                                     << QByteArray("\\xf4\\x90\\x80\\x80");
    QTest::newRow("cut short") << QByteArray("a\xe5\xae") << QByteArray("a\\xe5\\xae");
    QTest::newRow("NUL") << QByteArray("a\0b", 3) << QByteArray("a\\x00b");
  }
  void escaped() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, shown);
    QCOMPARE(QByteArray::fromStdString(
                 platform::Escaped(std::string_view(text.constData(), text.size()))),
             shown);
  }
};

QTEST_GUILESS_MAIN(ProbePartsTest)
#include "probe_parts_test.moc"
