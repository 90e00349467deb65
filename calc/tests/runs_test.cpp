// The four-units-at-a-time scanners against a one-unit-at-a-time loop:
// every boundary unit in every lane of a block, after 0 to 8 leading
// units, with the text ending at each point after it.
#include <gtest/gtest.h>

#include <string>

#include "detail/runs.h"

namespace voltessa::detail {
namespace {

bool IsDigitUnit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAsciiUnit(char16_t c) { return c < 0x80; }

// Units just outside or inside the two classes, and the ones whose bits
// resemble theirs in the low or the high byte.
constexpr char16_t kBoundaryUnits[] = {u'/', u'0', u'9', u':', u'?', u'@', 0x7F, 0x80,
                                       0xFF, 0x130, 0xFF10, 0xFF19, 0x0000, 0x3030};

template <typename Pred>
const char16_t* OneByOne(const char16_t* p, const char16_t* end, Pred pred) {
  while (p != end && pred(*p)) ++p;
  return p;
}

std::uint64_t Block(const char16_t (&units)[4]) { return Load4(units); }

// The block predicates on every unit in every lane, the other three
// lanes holding an accepted unit from either end of the class.
TEST(Runs, BlockPredicatesMatchTheUnitTestForEveryUnitInEveryLane) {
  for (char16_t filler : {u'0', u'9'}) {
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
      for (int lane = 0; lane < 4; ++lane) {
        char16_t units[4] = {filler, filler, filler, filler};
        units[lane] = static_cast<char16_t>(c);
        const std::uint64_t x = Block(units);
        ASSERT_EQ(AllDigits(x), IsDigitUnit(units[lane]))
            << "unit " << std::hex << int{units[lane]} << " in lane " << lane;
        ASSERT_EQ(AllAscii(x), IsAsciiUnit(units[lane]))
            << "unit " << std::hex << int{units[lane]} << " in lane " << lane;
      }
    }
  }
}

TEST(Runs, SkipStopsWhereTheOneUnitLoopStops) {
  for (char16_t filler : {u'0', u'5', u'9'}) {
    for (char16_t stop : kBoundaryUnits) {
      for (int leading = 0; leading <= 8; ++leading) {
        for (int trailing = 0; trailing <= 4; ++trailing) {
          const std::u16string text = std::u16string(leading, filler) + stop +
                                      std::u16string(trailing, filler);
          const char16_t* p = text.data();
          const char16_t* end = p + text.size();
          const auto where = [&] {
            return testing::Message() << "unit " << std::hex << int{stop} << std::dec
                                      << " after " << leading << ", " << trailing
                                      << " after it";
          };
          ASSERT_EQ(SkipDigits(p, end) - p, OneByOne(p, end, IsDigitUnit) - p) << where();
          ASSERT_EQ(SkipAscii(p, end) - p, OneByOne(p, end, IsAsciiUnit) - p) << where();
          // From inside the text too, so that blocks start at every offset.
          for (int from = 1; from <= leading; ++from) {
            ASSERT_EQ(SkipDigits(p + from, end) - p, OneByOne(p + from, end, IsDigitUnit) - p)
                << where() << ", from " << from;
          }
        }
      }
    }
  }
}

TEST(Runs, SkipNeverReadsPastTheEnd) {
  // The unit just past `end` would be accepted: a scan that reads it as
  // part of a block runs one unit too far.
  for (int length = 0; length <= 9; ++length) {
    const std::u16string text(16, u'7');
    const char16_t* p = text.data();
    EXPECT_EQ(SkipDigits(p, p + length), p + length) << length;
    EXPECT_EQ(SkipAscii(p, p + length), p + length) << length;
  }
}

// The byte scanner: every byte value in every lane of an eight-byte
// block, after 0 to 16 leading digits, and never past the end.
TEST(Runs, ByteSkipStopsWhereTheOneByteLoopStops) {
  for (int c = 0; c < 256; ++c) {
    const bool digit = c >= '0' && c <= '9';
    for (int leading = 0; leading <= 16; ++leading) {
      std::string text = std::string(static_cast<std::size_t>(leading), '7') +
                         static_cast<char>(c) + std::string(9, '3');
      const char* p = text.data();
      const std::size_t want = digit ? text.size() : static_cast<std::size_t>(leading);
      ASSERT_EQ(static_cast<std::size_t>(SkipDigits(p, p + text.size()) - p), want)
          << "byte " << c << " after " << leading;
    }
  }
  const std::string sevens(24, '7');
  for (std::size_t length = 0; length <= 17; ++length) {
    EXPECT_EQ(SkipDigits(sevens.data(), sevens.data() + length), sevens.data() + length);
  }
}

TEST(Runs, NarrowAsciiWritesEveryUnitOnce) {
  for (std::size_t n = 0; n <= 9; ++n) {
    std::u16string text;
    for (std::size_t i = 0; i < n; ++i) text += static_cast<char16_t>(u'!' + 13 * i % 90);
    text += u'\u5143';  // not part of the run
    std::string out(12, '#');
    char* const stop = NarrowAscii(text.data(), n, out.data());
    EXPECT_EQ(stop - out.data(), static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(out[i], static_cast<char>(text[i])) << n;
    EXPECT_EQ(out.substr(n), std::string(12 - n, '#')) << n;
  }
}

}  // namespace
}  // namespace voltessa::detail
