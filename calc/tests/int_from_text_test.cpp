#include <gtest/gtest.h>

#include "test_support.h"
#include "voltessa/number_text.h"

namespace voltessa {
namespace {

struct IntCase {
  std::u16string text;
  std::optional<std::int32_t> value;
};

// Names the case in test output by its text.
void PrintTo(const IntCase& c, std::ostream* os) { *os << ToUtf8(c.text); }

class IntFromTextTable : public testing::TestWithParam<IntCase> {};

TEST_P(IntFromTextTable, Reads) {
  EXPECT_EQ(IntFromText(GetParam().text), GetParam().value)
      << ToUtf8(GetParam().text);
}

// The same text as UTF-8 bytes: the same value when it is ASCII, and
// never a number otherwise.
TEST_P(IntFromTextTable, ReadsTheSameFromBytes) {
  const std::string bytes = ToUtf8(GetParam().text);
  EXPECT_EQ(IntFromText(std::string_view(bytes)),
            IsAscii(GetParam().text) ? GetParam().value : std::nullopt)
      << bytes;
}

const std::optional<std::int32_t> kFails;

INSTANTIATE_TEST_SUITE_P(Decimal, IntFromTextTable, testing::Values(
    IntCase{u"  42", 42}, IntCase{u"42 ", kFails}, IntCase{u"+7", 7},
    IntCase{u"007", 7}, IntCase{u"-0", 0}, IntCase{u"-2147483648", INT32_MIN},
    IntCase{u"2147483647", INT32_MAX}, IntCase{u"2147483648", kFails},
    IntCase{u"-2147483649", kFails}, IntCase{u"99999999999", kFails},
    IntCase{u"00000000000000000042", 42}, IntCase{u"1.0", kFails},
    IntCase{u"1 000", kFails}, IntCase{u" ", kFails}, IntCase{u"", kFails},
    IntCase{u"-", kFails}, IntCase{u"+", kFails}, IntCase{u"- 5", kFails},
    IntCase{u"--5", kFails}, IntCase{u"\t5", kFails}, IntCase{u"5\n", kFails},
    IntCase{u"１２", kFails}, IntCase{u"1e3", kFails}));

// Texts whose value, taken modulo 2^32 or 2^64, would land in range: an
// accumulator without its guard wraps and reads them as small numbers.
INSTANTIATE_TEST_SUITE_P(Wrapping, IntFromTextTable, testing::Values(
    IntCase{u"4294967301", kFails}, IntCase{u"-4294967301", kFails},
    IntCase{u"18446744073709551621", kFails}, IntCase{u"-18446744073709551621", kFails},
    IntCase{u"36893488147419103237", kFails}, IntCase{u"0018446744073709551616", kFails},
    IntCase{u"$100000005", kFails}, IntCase{u"-$100000005", kFails},
    IntCase{u"0x1000000000000000F", kFails}, IntCase{u"$00000000FFFFFFFF", -1}));

INSTANTIATE_TEST_SUITE_P(Hexadecimal, IntFromTextTable, testing::Values(
    IntCase{u"$1F", 31}, IntCase{u"x1F", 31}, IntCase{u"X1f", 31},
    IntCase{u"0x1f", 31}, IntCase{u"0X1F", 31}, IntCase{u"$FFFFFFFF", -1},
    IntCase{u"-$1F", -31}, IntCase{u"-$80000000", INT32_MIN},
    IntCase{u"$7FFFFFFF", INT32_MAX}, IntCase{u"$000000001", 1},
    IntCase{u"$100000000", kFails}, IntCase{u"$", kFails},
    IntCase{u"0x", kFails}, IntCase{u"$G", kFails}, IntCase{u"  $a", 10},
    IntCase{u"$ 1", kFails}, IntCase{u"0$1", kFails}));

}  // namespace
}  // namespace voltessa
