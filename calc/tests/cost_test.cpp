#include <gtest/gtest.h>

#include "reference_cases.h"
#include "test_support.h"
#include "voltessa/cost.h"

namespace voltessa {
namespace {

// Passed explicitly, so the expected texts do not depend on the locale of the machine running the
// tests.
const TFormatSettings kDot{u'.'};

using cases::Outcome;
using cases::ReferenceCase;

class ReferenceCases : public ::testing::TestWithParam<ReferenceCase> {};

// The lines, the empty-field result, or the exception and its message.
TEST_P(ReferenceCases, Calculate) {
  const ReferenceCase& c = GetParam();
  try {
    const CostResult r = CalculateCosts(c.power, c.hours, c.price, kDot);
    // Reached only when nothing was thrown, so a case that expects an exception fails here and the
    // assertion leaves the test.
    ASSERT_TRUE(c.outcome == Outcome::Lines || c.outcome == Outcome::EmptyInput)
        << "no exception";
    EXPECT_EQ(r.Kind, c.outcome == Outcome::Lines ? CostKind::Lines : CostKind::EmptyInput);
    // An EmptyInput case leaves its lines defaulted, so this also requires three empty strings in
    // that result.
    EXPECT_EQ(r.Lines, c.lines);
  } catch (const EOverflow& e) {
    EXPECT_EQ(c.outcome, Outcome::Overflow);
    EXPECT_EQ(MessageWithFullStop(e.Message()), c.shown);
  } catch (const EConvertError& e) {
    EXPECT_EQ(c.outcome, Outcome::ConvertError);
    EXPECT_EQ(MessageWithFullStop(e.Message()), c.shown);
  }
}

// The label becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ReferenceCases, ::testing::ValuesIn(cases::ReferenceCases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct LinesCase {
  std::u16string power, hours, price;
  std::array<std::u16string, 3> lines;
};

void PrintTo(const LinesCase& c, std::ostream* os) {
  *os << ToUtf8(c.power + u"|" + c.hours + u"|" + c.price);
}

// The table's last case reads $3E8 as hexadecimal 1000, so one kilowatt times -2147483648 hours
// times 1000 gives -2.147483648E12. Its monthly hours, about -6.66E10, do not fit 32 bits.
class CostLines : public testing::TestWithParam<LinesCase> {};

TEST_P(CostLines, Writes) {
  const LinesCase& c = GetParam();
  const CostResult r = CalculateCosts(c.power, c.hours, c.price, kDot);
  ASSERT_EQ(r.Kind, CostKind::Lines);
  EXPECT_EQ(r.Lines, c.lines);
}

// Within this namespace CostLines names the fixture class, so the helper function is reached
// through a pointer with a different name.
constexpr auto Lines = cases::CostLines;

// Beyond the reference cases.
INSTANTIATE_TEST_SUITE_P(More, CostLines, ::testing::Values(
    LinesCase{u"2147483647", u"1", u"1",
              Lines(u"2147483.647", u"66571993.06", u"31", u"783831531.2", u"365")},
    // Pasted text is not filtered: a negative power gives negative amounts.
    LinesCase{u"-5", u"10", u"0.5", Lines(u"-0.025", u"-0.775", u"310", u"-9.125", u"3650")},
    LinesCase{u"$3E8", u"-2147483648", u"1e3",
              Lines(u"-2.147483648E12", u"-6.657199309E13", u"-6.657199309E10",
                    u"-7.838315315E14", u"-7.838315315E11")}));

// The comma is used both to read 0,6 and to write the amounts: 0.06 kW × 24 h × 0.6 is 0,864.
// Whole hours carry no separator.
TEST(CostLines, EveryNumberUsesTheSeparator) {
  const CostResult r = CalculateCosts(u"60", u"24", u"0,6", {u','});
  ASSERT_EQ(r.Kind, CostKind::Lines);
  EXPECT_EQ(r.Lines, Lines(u"0,864", u"26,784", u"744", u"315,36", u"8760"));
}

// Each x would fail conversion, so the row x, x, empty shows that all three fields are tested for
// emptiness before the first is converted.
TEST(CostEmpty, FirstEmptyFieldStopsBeforeAnyConversion) {
  for (const auto& [power, hours, price] :
       {std::array<std::u16string, 3>{u"", u"", u"0.5"}, {u"", u"x", u"x"},
        {u"x", u"", u"x"}, {u"x", u"x", u""}}) {
    const CostResult r = CalculateCosts(power, hours, price, kDot);
    EXPECT_EQ(r.Kind, CostKind::EmptyInput);
    // The outer parentheses keep the comma in the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ(r.Lines, (std::array<std::u16string, 3>{}));
  }
  // Spaces are not empty: they reach the conversion and fail there.
  EXPECT_THROW(CalculateCosts(u" ", u"10", u"0.5", kDot), EConvertError);
}

struct FailureCase {
  std::u16string power, hours, price;
  bool overflow;
  std::u16string shown;  // as the error box shows it, full stop included
};

// Cuts the price to twenty characters, as kNines would otherwise put 310 digits into the output.
void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << ToUtf8(c.power + u"|" + c.hours + u"|" + c.price.substr(0, 20));
}

class CostFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(CostFailures, RaiseWithMessage) {
  const FailureCase& c = GetParam();
  try {
    CalculateCosts(c.power, c.hours, c.price, kDot);
    // Reached only if the calculation returned normally, which no case in this table may do.
    FAIL() << "no exception";
  } catch (const EOverflow& e) {
    EXPECT_TRUE(c.overflow);
    EXPECT_EQ(MessageWithFullStop(e.Message()), c.shown);
  } catch (const EConvertError& e) {
    EXPECT_FALSE(c.overflow);
    EXPECT_EQ(MessageWithFullStop(e.Message()), c.shown);
  }
}

// Nearly 1E310, beyond the largest double of about 1.8E308.
const std::u16string kNines(310, u'9');

// Beyond the reference cases.
INSTANTIATE_TEST_SUITE_P(More, CostFailures, ::testing::Values(
    FailureCase{u"1000", u"x", u"xyz", false, u"'x' is not a valid integer value."},
    FailureCase{u"1", u"1", kNines, true, u"Floating point overflow."},
    FailureCase{u"1", u"1", u"-" + kNines, true, u"Floating point overflow."},
    // The price fits a double; the daily cost does not.
    FailureCase{u"2147483647", u"2147483647", u"1e300", true, u"Floating point overflow."},
    // The user's text is data, never a format.
    FailureCase{u"%s%n", u"10", u"0.5", false, u"'%s%n' is not a valid integer value."},
    FailureCase{u"1000", u"10", u"0.5\u5143", false,
                u"'0.5\u5143' is not a valid floating point value."},
    // Invisible or reordering characters by their code points (more in
    // the reference cases), a pair of units as one.
    FailureCase{u"\u200B1000\u2066", u"10", u"0.5", false,
                u"'<U+200B>1000<U+2066>' is not a valid integer value."},
    FailureCase{u"1\u3164\uFE0F\u3000", u"10", u"0.5", false,
                u"'1<U+3164><U+FE0F><U+3000>' is not a valid integer value."},
    FailureCase{u"1\U000E0031", u"10", u"0.5", false,
                u"'1<U+E0031>' is not a valid integer value."},
    // Controls, line breaks, lone surrogates and visible characters stay:
    // each display has its own way with the first three.
    FailureCase{u"\x1B\u2028\x85\xD800\uFFFE\u00E9\u0661", u"10", u"0.5", false,
                u"'\x1B\u2028\x85\xD800\uFFFE\u00E9\u0661' is not a valid integer value."}));

// 1e-400 lies far below the smallest positive double and rounds to zero. 5e-324 rounds to that
// smallest double, 4.940656458E-324, and one kilowatt for one hour leaves it unchanged.
TEST(CostFailures, PriceBelowDoubleRangeIsZeroNotAFailure) {
  const CostResult r = CalculateCosts(u"1000", u"10", u"1e-400", kDot);
  ASSERT_EQ(r.Kind, CostKind::Lines);
  EXPECT_EQ(r.Lines[0], u"每日耗电花费金额：0元");
  const CostResult tiny = CalculateCosts(u"1000", u"1", u"5e-324", kDot);
  EXPECT_EQ(tiny.Lines[0], u"每日耗电花费金额：4.940656458E-324元");
}

TEST(IsFieldChar, AcceptsExactlyThirteenCharacters) {
  std::u16string accepted;
  // The counter is wider than char16_t; a 16-bit one would wrap after 0xFFFF and the loop would
  // never end. Characters are collected in code order, which fixes the order of the expected
  // string.
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    if (IsFieldChar(static_cast<char16_t>(c))) accepted += static_cast<char16_t>(c);
  }
  EXPECT_EQ(accepted, u"\b .0123456789");
}

TEST(FieldKey, MapsExactlyTheThreeFullStopsAndTheFullWidthDigits) {
  std::u16string mapped, to;
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    const char16_t key = FieldKey(static_cast<char16_t>(c));
    if (key != c) {
      mapped += static_cast<char16_t>(c);
      to += key;
    }
  }
  EXPECT_EQ(mapped, u"\u3002\uFF0E\uFF10\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16\uFF17\uFF18\uFF19\uFF61");
  EXPECT_EQ(to, u"..0123456789.");
}

// A locale's own separator goes in beside the thirteen; a separator that
// no number could be read with (a digit, "e", a space) adds nothing.
TEST(IsFieldCharWith, AddsTheLocalesSeparator) {
  const struct {
    char16_t separator;
    std::u16string added;
  } cases[] = {{u'.', u""}, {u',', u","}, {u'\u066B', u"\u066B"}, {u'\u3002', u"\u3002"},
               {u'e', u""}, {u'-', u""}, {u'\u00A0', u""}, {u'\t', u""}};
  for (const auto& [separator, added] : cases) {
    std::u16string extra;
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
      const auto u = static_cast<char16_t>(c);
      if (IsFieldCharWith(u, separator) != IsFieldChar(u)) extra += u;
    }
    EXPECT_EQ(extra, added) << static_cast<int>(separator);
  }
}

}  // namespace
}  // namespace voltessa
