// The worked examples of the public headers, run as written there.
#include <gtest/gtest.h>

#include "test_support.h"
#include "voltessa/cost.h"

namespace voltessa {
namespace {

TEST(HeaderExamples, Extended) {
  // 1/3 is 4/3 × 2^-2, hence field 0x3FFD, two below the bias 0x3FFF. The discarded tail is two
  // thirds of a unit, so the final A rounds up to B.
  EXPECT_TRUE(SameBits(Ext(1LL) / Ext(3LL),
                       Extended::FromBits(false, 0x3FFD, 0xAAAAAAAAAAAAAAABull)));
  EXPECT_EQ(Extended::FromDouble(0.1).ToDouble(), 0.1);
  EXPECT_TRUE((Extended::Max() * Ext(2LL)).IsInf());
}

TEST(HeaderExamples, NumberText) {
  EXPECT_EQ(IntFromText(u"  42"), 42);
  EXPECT_EQ(IntFromText(u"$FFFFFFFF"), -1);
  // Trailing spaces are refused for integers, though the float reader below accepts them.
  EXPECT_EQ(IntFromText(u"42 "), std::nullopt);
  EXPECT_EQ(FloatFromText(u" 2.5 ", u'.'), Ext(2.5));
  EXPECT_EQ(FloatFromText(u".", u'.'), Ext(0.0));
  EXPECT_EQ(FloatFromText(u"1,5", u'.'), std::nullopt);
  EXPECT_EQ(FloatToGeneralText(Ext(1LL) / Ext(3LL), 10, 2, u'.'), u"0.3333333333");
  EXPECT_EQ(FloatToGeneralText(*FloatFromText(u"1e-5", u'.'), 10, 2, u'.'), u"1E-05");
  // 1E10 has eleven whole digits, more than the precision of 10, so it takes the exponent form.
  EXPECT_EQ(FloatToGeneralText(Ext(1e10), 10, 2, u'.'), u"1E10");
}

TEST(HeaderExamples, Cost) {
  const CostResult r = CalculateCosts(u"1000", u"10", u"0.5", {u'.'});
  // Stops the test here on another kind, before Lines is indexed.
  ASSERT_EQ(r.Kind, CostKind::Lines);
  // 1000 × 10 / 1000 × 0.5 = 5 a day; 31 and 365 days then give 155 and 1825.
  EXPECT_EQ(r.Lines[0], u"每日耗电花费金额：5元");
  EXPECT_EQ(r.Lines[1], u"每月耗电花费金额：155元 (按31天计算，共计使用310小时)");
  EXPECT_EQ(r.Lines[2], u"每年耗电花费金额：1825元 (按365天计算，共计使用3650小时)");
  EXPECT_EQ(CalculateCosts(u"", u"10", u"0.5", {u'.'}).Kind, CostKind::EmptyInput);
  try {
    CalculateCosts(u"1.5", u"10", u"0.5", {u'.'});
    // Without this, a call that threw nothing would pass unnoticed.
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"'1.5' is not a valid integer value");
  }
}

TEST(HeaderExamples, ErrorsAndUtf) {
  EXPECT_EQ(MessageWithFullStop(u"Floating point overflow"), u"Floating point overflow.");
  EXPECT_EQ(MessageWithFullStop(u"'1 ' is not a valid integer value"),
            u"'1 ' is not a valid integer value.");
  EXPECT_EQ(ToUtf8(u"元"), "\xE5\x85\x83");
  EXPECT_EQ(ToUtf8(u"\xD800"), "\xEF\xBF\xBD");
  EXPECT_EQ(FromUtf8("\xE5\x85\x83"), u"元");
  // C0 80 is an overlong form of U+0000. Malformed bytes yield no text at all, whereas ToUtf8
  // replaces a lone surrogate with U+FFFD.
  EXPECT_EQ(FromUtf8("\xC0\x80"), std::nullopt);
}

}  // namespace
}  // namespace voltessa
