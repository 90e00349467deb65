#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "detail/extended_ops.h"
#include "exact_reference.h"
#include "random_extended.h"
#include "test_support.h"
#include "voltessa/number_text.h"

namespace voltessa {
namespace {

Extended Parse(const char16_t* text) { return *FloatFromText(text, u'.'); }

struct FormatCase {
  Extended value;
  std::u16string text;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << ToUtf8(c.text); }

class GeneralFormat10 : public testing::TestWithParam<FormatCase> {};

TEST_P(GeneralFormat10, Writes) {
  EXPECT_EQ(FloatToGeneralText(GetParam().value, 10, 2, u'.'), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, GeneralFormat10, testing::Values(
    FormatCase{Ext(5.0), u"5"}, FormatCase{Ext(0.5), u"0.5"},
    FormatCase{Ext(1LL) / Ext(3LL), u"0.3333333333"},
    FormatCase{Ext(2LL) / Ext(3LL), u"0.6666666667"},
    FormatCase{Ext(-2.5), u"-2.5"}, FormatCase{Ext(0.0), u"0"},
    FormatCase{Ext(-0.0), u"0"}, FormatCase{Ext(1234567890LL), u"1234567890"},
    FormatCase{Ext(1e10), u"1E10"}, FormatCase{Parse(u"9999999999.5"), u"1E10"},
    FormatCase{Parse(u"0.0001"), u"0.0001"}, FormatCase{Parse(u"0.00001"), u"1E-05"},
    FormatCase{Parse(u"1.5e-7"), u"1.5E-07"}, FormatCase{Parse(u"1e100"), u"1E100"},
    FormatCase{Parse(u"6.72"), u"6.72"}));

INSTANTIATE_TEST_SUITE_P(Edges, GeneralFormat10, testing::Values(
    FormatCase{Parse(u"999999999.95"), u"1000000000"},  // carry, still fixed
    FormatCase{Parse(u"12345678901"), u"1.23456789E10"},
    FormatCase{Parse(u"12345678951"), u"1.234567895E10"},
    FormatCase{Parse(u"-0.000123456789012"), u"-0.000123456789"},
    FormatCase{Parse(u"0.00099999999996"), u"0.001"},   // carry into E = -2
    FormatCase{Parse(u"-1e-300"), u"-1E-300"}, FormatCase{Parse(u"1e4000"), u"1E4000"},
    FormatCase{Ext(100.0), u"100"}, FormatCase{Ext(1e9), u"1000000000"},
    FormatCase{Extended::Max(), u"1.189731495E4932"},
    FormatCase{Extended::FromBits(false, 1, 1ull << 63), u"3.362103143E-4932"},
    FormatCase{Extended::FromBits(true, 0, 1), u"0"},  // subnormal
    FormatCase{Extended::Infinity(), u"INF"}, FormatCase{Extended::Infinity(true), u"-INF"},
    FormatCase{Extended::FromBits(false, 0x7FFF, 3ull << 62), u"NAN"},
    FormatCase{Extended::FromBits(true, 0x7FFF, 3ull << 62), u"-NAN"}));

TEST(GeneralFormat, RoundsTwiceFirstTo18Digits) {
  // Just below 0.125: 18 exact digits make it 0.125000000000000000, and
  // the next digit 5 then rounds up to 0.13.
  const Extended x = Parse(u"0.12499999999999999999");
  EXPECT_EQ(FloatToGeneralText(x, 2, 2, u'.'), u"0.13");
  EXPECT_EQ(FloatToGeneralText(x, 18, 2, u'.'), u"0.125");
}

TEST(GeneralFormat, PrecisionDigitsAndSeparator) {
  const Extended third = Ext(1LL) / Ext(3LL);
  EXPECT_EQ(FloatToGeneralText(third, 1, 2, u'.'), u"0.33");   // clamped to 2
  EXPECT_EQ(FloatToGeneralText(third, 30, 2, u'.'), u"0.333333333333333333");
  EXPECT_EQ(FloatToGeneralText(Ext(1e-5), 10, 4, u'.'), u"1E-0005");
  EXPECT_EQ(FloatToGeneralText(Ext(1e-5), 10, 5, u'.'), u"1E-5");  // > 4 counts as 0
  EXPECT_EQ(FloatToGeneralText(Ext(1e-5), 10, 0, u'.'), u"1E-5");
  EXPECT_EQ(FloatToGeneralText(Ext(1e100), 10, 4, u'.'), u"1E0100");
  EXPECT_EQ(FloatToGeneralText(Ext(2.5), 10, 2, u','), u"2,5");
  EXPECT_EQ(FloatToGeneralText(Ext(1.5e-7), 10, 2, u','), u"1,5E-07");
  EXPECT_EQ(FloatToGeneralText(Ext(123456.0), 10, 2, u','), u"123456");  // no grouping
}

// The format written slowly from the exact 18 digits, for a positive
// finite normal value: the reference for the fast ways (whole numbers
// written as they are, 18 digits kept as one integer).
std::string ReferenceText(Extended x, int precision) {
  int e = 0;
  std::string d = reference::Digits18(x, e);
  if (precision < 18 && d[precision] >= '5') {
    int i = precision - 1;
    for (; i >= 0 && d[i] == '9'; --i) d[i] = '0';
    if (i < 0) {
      d = "1" + std::string(17, '0');
      ++e;
    } else {
      ++d[i];
    }
  }
  d.resize(precision);
  while (d.size() > 1 && d.back() == '0') d.pop_back();
  if (e > precision || e < -3) {
    const int power = e - 1;
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "%s%02d", power < 0 ? "-" : "", std::abs(power));
    return d.substr(0, 1) + (d.size() > 1 ? "." + d.substr(1) : "") + "E" + exponent;
  }
  if (e <= 0) return "0." + std::string(-e, '0') + d;
  const auto whole = static_cast<std::size_t>(e);
  if (d.size() <= whole) return d + std::string(whole - d.size(), '0');
  return d.substr(0, whole) + "." + d.substr(whole);
}

// Whole numbers at every count of digits and around every power of two,
// the same plus a half, and random magnitudes across the integer window
// of the 18 digits (1/8 to 2^64) and around it, at every precision.
TEST(GeneralFormat, FastWaysWriteWhatTheExactDigitsGive) {
  std::vector<Extended> values;
  for (std::uint64_t power = 1, k = 0; k < 20; ++k, power *= 10) {
    for (const std::uint64_t n : {power - 1, power, power + 1, 5 * power, 9 * power + power - 1}) {
      if (n != 0) values.push_back(detail::FromUint64(n));
    }
  }
  for (int k = 0; k < 64; ++k) {
    for (const std::uint64_t n : {(1ull << k) - 1, 1ull << k, (1ull << k) + 1}) {
      if (n != 0) values.push_back(detail::FromUint64(n));
    }
  }
  const std::size_t whole = values.size();
  for (std::size_t i = 0; i < whole; ++i) values.push_back(values[i] + Ext(0.5));
  RandomExtended random(64);
  for (int i = 0; i < 6000; ++i) {
    const int field = Extended::kLowBitOffset - 70 + static_cast<int>(random.rng()() % 80);
    values.push_back(Extended::FromBits(false, static_cast<std::uint16_t>(field),
                                        random.rng()() | (1ull << 63)));
  }
  for (const Extended x : values) {
    for (int precision = kMinPrecision; precision <= kMaxPrecision; ++precision) {
      ASSERT_EQ(ToUtf8(FloatToGeneralText(x, precision, 2, u'.')), ReferenceText(x, precision))
          << testing::PrintToString(x) << " precision " << precision;
    }
  }
}

// The UTF-8 text is the UTF-16 one, converted, for every kind of value,
// precision and separator: one of two bytes, one of three, a lone
// surrogate (U+FFFD, as ToUtf8 writes it).
TEST(GeneralFormat, Utf8TextIsTheUtf16TextConverted) {
  RandomExtended random(8);
  for (int i = 0; i < 20000; ++i) {
    const Extended x = i % 2 ? random.Next() : Ext(static_cast<double>(random.rng()() % 100000) / 64);
    const int precision = 1 + static_cast<int>(random.rng()() % 19);
    for (const char16_t separator : {u'.', u',', u'\u066B', u'\u3002', char16_t{0xD800}}) {
      std::string utf8 = "ok";
      AppendGeneralTextUtf8(utf8, x, precision, 2, separator);
      ASSERT_EQ(utf8, "ok" + ToUtf8(FloatToGeneralText(x, precision, 2, separator)))
          << testing::PrintToString(x) << " precision " << precision;
    }
  }
}

}  // namespace
}  // namespace voltessa
