#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "exact_reference.h"
#include "random_extended.h"
#include "test_support.h"
#include "voltessa/number_text.h"

namespace voltessa {
namespace {

namespace ref = reference;

struct FloatCase {
  std::u16string text;
  std::optional<double> value;  // every expected value here is a double
};

void PrintTo(const FloatCase& c, std::ostream* os) { *os << ToUtf8(c.text); }

class FloatFromTextTable : public testing::TestWithParam<FloatCase> {};

const std::optional<double> kFails;

void ExpectRead(std::optional<Extended> got, std::optional<double> value, std::string_view text) {
  ASSERT_EQ(got.has_value(), value.has_value()) << text;
  if (got) {
    EXPECT_PRED2(SameBits, *got, Ext(*value)) << text;
  }
}

TEST_P(FloatFromTextTable, Reads) {
  ExpectRead(FloatFromText(GetParam().text, u'.'), GetParam().value, ToUtf8(GetParam().text));
}

// The same text as UTF-8 bytes: the same value when it is ASCII, and
// never a number otherwise.
TEST_P(FloatFromTextTable, ReadsTheSameFromBytes) {
  const std::string bytes = ToUtf8(GetParam().text);
  ExpectRead(FloatFromText(std::string_view(bytes), u'.'),
             IsAscii(GetParam().text) ? GetParam().value : kFails, bytes);
}

INSTANTIATE_TEST_SUITE_P(Grammar, FloatFromTextTable, testing::Values(
    FloatCase{u" 2.5 ", 2.5}, FloatCase{u".5", 0.5}, FloatCase{u"5.", 5.0},
    FloatCase{u".", 0.0}, FloatCase{u"1e3", 1000.0}, FloatCase{u"1E+3", 1000.0},
    FloatCase{u"25e-1", 2.5}, FloatCase{u"1e", 1.0}, FloatCase{u"1e-", 1.0},
    FloatCase{u"-0", -0.0}, FloatCase{u"-.", -0.0}, FloatCase{u"+.5", 0.5},
    FloatCase{u"  -2.5e0  ", -2.5}, FloatCase{u".e7", 0.0},
    FloatCase{u"1e00000000000000000003", 1000.0},
    // An exponent accumulator without its guard would wrap to 0 or 3.
    FloatCase{u"1e4294967296", kFails}, FloatCase{u"1e18446744073709551619", kFails},
    FloatCase{u"0e5000", kFails}, FloatCase{u"0e-5000", kFails},
    FloatCase{u"+", kFails}, FloatCase{u"", kFails}, FloatCase{u"   ", kFails},
    FloatCase{u"1,5", kFails}, FloatCase{u"1.2.3", kFails}, FloatCase{u"1 2", kFails},
    FloatCase{u"- 1", kFails}, FloatCase{u"e3", kFails}, FloatCase{u"1e3.5", kFails},
    FloatCase{u"1e+-3", kFails}, FloatCase{u"\t1", kFails}, FloatCase{u"1\n", kFails},
    FloatCase{u"0x10", kFails}, FloatCase{u"inf", kFails}, FloatCase{u"nan", kFails},
    FloatCase{u"１", kFails}));

// Exponent digits are read while the exponent is below 500, so at most
// four of them; values past the extended range fail, tiny ones vanish.
INSTANTIATE_TEST_SUITE_P(Range, FloatFromTextTable, testing::Values(
    FloatCase{u"1e22", 1e22},
    FloatCase{u"0e4999", 0.0}, FloatCase{u"1e4999", kFails},
    FloatCase{u"1e5000", kFails}, FloatCase{u"1e-5000", kFails},
    FloatCase{u"1e-4999", 0.0}, FloatCase{u"-1e-4999", -0.0}));

TEST(FloatFromText, ExtendedOnlyMagnitudes) {
  // Beyond the double range but inside extended: read, not refused.
  const auto big = FloatFromText(u"1e4932", u'.');
  ASSERT_TRUE(big.has_value());
  EXPECT_TRUE(big->IsFinite());
  EXPECT_TRUE(std::isinf(big->ToDouble()));
  EXPECT_FALSE(FloatFromText(u"1e4933", u'.').has_value());
  EXPECT_TRUE(FloatFromText(u"1e-4940", u'.')->IsSubnormal());
  const std::u16string nines(310, u'9');
  EXPECT_TRUE(std::isinf(FloatFromText(nines, u'.')->ToDouble()));
}

TEST(FloatFromText, SeparatorFromSettings) {
  EXPECT_FALSE(FloatFromText(u"0.5", u',').has_value());
  EXPECT_PRED2(SameBits, *FloatFromText(u"0,5", u','), Ext(0.5));
  EXPECT_PRED2(SameBits, *FloatFromText(u"٫5", u'٫'), Ext(0.5));
  // In bytes a separator beyond ASCII is never found: not as one byte of
  // its UTF-8 form (U+00B7 is C2 B7), nor as its low eight bits (U+066B
  // would be "k").
  EXPECT_PRED2(SameBits, *FloatFromText(std::string_view("0,5"), u','), Ext(0.5));
  EXPECT_FALSE(FloatFromText(std::string_view("0\xC2\xB7" "5"), u'·').has_value());
  EXPECT_FALSE(FloatFromText(std::string_view("0\xB7" "5"), u'·').has_value());
  EXPECT_FALSE(FloatFromText(std::string_view("0k5"), u'٫').has_value());
}

TEST(FloatFromText, LongTexts) {
  // Every digit, after the separator too, goes into the value before the
  // scaling: past about 4933 digits it has overflowed and the text fails.
  const std::u16string million_sevens(1 << 20, u'7'), million_zeros(1 << 20, u'0');
  EXPECT_FALSE(FloatFromText(million_sevens, u'.').has_value());
  EXPECT_FALSE(FloatFromText(u"0." + million_sevens, u'.').has_value());
  EXPECT_FALSE(FloatFromText(u"1." + million_zeros, u'.').has_value());
  // Leading zeros keep the value at zero, whatever the scaling.
  EXPECT_PRED2(SameBits, *FloatFromText(u"0." + million_zeros + u"1", u'.'), Ext(0.0));
  EXPECT_PRED2(SameBits, *FloatFromText(million_zeros + u"2.5", u'.'), Ext(2.5));
  EXPECT_EQ(FloatFromText(u"1." + std::u16string(4000, u'0') + u"1", u'.')->ToDouble(), 1.0);
}

// The digit-by-digit rule done exactly: each step value × 10, then
// + digit, each rounded to extended.
Extended ReferenceDigits(std::string_view digits) {
  Extended v;
  for (char c : digits) {
    const Extended times_ten = ref::RoundToExtended(ref::Exact(v) * 10);
    v = ref::RoundToExtended(ref::Exact(times_ten) + (c - '0'));
  }
  return v;
}

// Whole numbers at 2^64, where the digits stop fitting a 64-bit integer:
// the last step before it, each digit after it, and multiples that would
// wrap round to small values.
TEST(FloatFromText, DigitsPast64Bits) {
  std::vector<std::string> texts;
  for (const char* head : {"1844674407370955160", "1844674407370955161",
                           "1844674407370955162", "3689348814741910323"}) {
    for (char d = '0'; d <= '9'; ++d) texts.push_back(std::string(head) + d);
  }
  for (const char* text : {"18446744073709551616", "18446744073709551621",
                           "184467440737095516210", "0000018446744073709551621",
                           "99999999999999999999"}) {
    texts.emplace_back(text);
  }
  for (const std::string& text : texts) {
    const auto got = FloatFromText(*FromUtf8(text), u'.');
    ASSERT_TRUE(got.has_value()) << text;
    EXPECT_PRED2(SameBits, *got, ReferenceDigits(text)) << text;
  }
}

// whole.fraction × 10^exponent by the exact simulation of the
// digit-by-digit rule, then one rounding of the exact scaling.
Extended ReferenceFloat(const std::string& whole, const std::string& fraction, int exponent) {
  const Extended v = ReferenceDigits(whole + fraction);
  const mpq_class scaled =
      ref::Exact(v) * ref::PowerOfTen(exponent - static_cast<long>(fraction.size()));
  return scaled == 0 ? v : ref::RoundToExtended(scaled);
}

// The ends of the range, reached through the largest powers of ten: the
// largest finite value and the halfway point past it, the smallest
// subnormal and half of it, the normal numbers' lower edge.
TEST(FloatFromText, RangeEndsMatchExactReference) {
  struct Text {
    std::string whole, fraction;
    int exponent;
  };
  // A decimal exponent of -9951 in all, clamped to -9900 on the way.
  const std::string tiny = std::string(4950, '0') + "99999";
  for (const Text& t : std::initializer_list<Text>{
           {"1", "18973149535723176502", 4932}, {"1", "18973149535723176505", 4932},
           {"118973149535723176502126385303", "", 4902}, {"1", "189731495357231765", 4932},
           {"3", "6451995318824746025", -4951}, {"1", "8225997659412373012", -4951},
           {"1", "8225997659412373013", -4951}, {"3", "3621031431120935063", -4932},
           {"1", "", -4951}, {"0", tiny, -4999}, {"1", "", 28}, {"5", "", -31}}) {
    const std::string text = t.whole + "." + t.fraction + "e" + std::to_string(t.exponent);
    const Extended want = ReferenceFloat(t.whole, t.fraction, t.exponent);
    const auto got = FloatFromText(*FromUtf8(text), u'.');
    ASSERT_EQ(got.has_value(), want.IsFinite()) << text.substr(0, 40);
    if (got) {
      EXPECT_PRED2(SameBits, *got, want) << text.substr(0, 40);
    }
  }
}

// Random decimals against an exact simulation of the digit-by-digit rule,
// then one rounding of the exact scaling by the decimal exponent.
TEST(FloatFromText, MatchesExactReference) {
  std::mt19937_64 rng(1000);
  for (int i = 0; i < 4000; ++i) {
    std::string whole(rng() % 30, '0'), fraction(rng() % 30, '0');
    for (char& c : whole) c = static_cast<char>('0' + rng() % 10);
    for (char& c : fraction) c = static_cast<char>('0' + rng() % 10);
    const int exponent = rng() % 4 == 0 ? static_cast<int>(rng() % 9999) - 4999
                                        : static_cast<int>(rng() % 81) - 40;
    const std::string text = whole + "." + fraction + "e" + std::to_string(exponent);

    // At most 60 digits: never infinite while accumulating.
    const Extended want = ReferenceFloat(whole, fraction, exponent);

    const auto got = FloatFromText(*FromUtf8(text), u'.');
    ASSERT_EQ(got.has_value(), want.IsFinite()) << text;
    if (got) {
      ASSERT_PRED2(SameBits, *got, want) << text;
    }
  }
}

}  // namespace
}  // namespace voltessa
