// The Windows build's locale tables (src/windows/*.inc) against the ICU of
// this build: made from it by make_locale_tables.cpp, they must still say
// what it says, or the Windows edition would answer differently.
#include <gtest/gtest.h>
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace {

struct PointRun {
  char32_t first;
  unsigned char flags;
};
constexpr PointRun kRuns[] = {
#include "windows/unicode_table.inc"
};

struct Separator {
  std::string_view tag;
  std::u16string_view point;
  std::string_view language;
};
constexpr Separator kSeparators[] = {
#include "windows/separator_table.inc"
};

TEST(WindowsTables, CharacterPropertiesAreIcus) {
  // Every code point: the quoting of messages asks beyond the BMP too
  // (U+E0001, a tag, is a format character and default-ignorable).
  for (int c = 0; c <= 0x10FFFF; ++c) {
    const auto after =
        std::upper_bound(std::begin(kRuns), std::end(kRuns), static_cast<char32_t>(c),
                         [](char32_t point, const PointRun& run) { return point < run.first; });
    const int flags = after == std::begin(kRuns) ? 0 : std::prev(after)->flags;
    const int category = u_charType(c);
    SCOPED_TRACE(c);
    EXPECT_EQ((flags & 1) != 0, category == U_CONTROL_CHAR);
    EXPECT_EQ((flags & 2) != 0, category == U_FORMAT_CHAR);
    EXPECT_EQ((flags & 4) != 0, category == U_SURROGATE);
    EXPECT_EQ((flags & 8) != 0, u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT));
    EXPECT_EQ((flags & 16) != 0, u_hasBinaryProperty(c, UCHAR_NONCHARACTER_CODE_POINT));
    EXPECT_EQ((flags & 32) != 0, u_hasBinaryProperty(c, UCHAR_WHITE_SPACE));
  }
}

TEST(WindowsTables, SeparatorsAreIcusAndSorted) {
  EXPECT_TRUE(std::is_sorted(std::begin(kSeparators), std::end(kSeparators),
                             [](const auto& a, const auto& b) { return a.tag < b.tag; }));
  for (const Separator& row : kSeparators) {
    std::string id(row.tag);
    std::replace(id.begin(), id.end(), '-', '_');
    SCOPED_TRACE(id);
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icu::Locale(id.c_str()), status);
    ASSERT_FALSE(U_FAILURE(status));
    const icu::UnicodeString& point =
        symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
    EXPECT_EQ(std::u16string_view(point.getBuffer(), static_cast<std::size_t>(point.length())),
              row.point);
    EXPECT_EQ(symbols.getLocale(ULOC_VALID_LOCALE, status).getLanguage(), row.language);
  }
}

}  // namespace
