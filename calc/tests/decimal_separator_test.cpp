// The one separator rule of both programs: the environment's locale name,
// ICU's CLDR data for it, and the characters a separator may not be.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "separator_cases.h"
#include "voltessa/decimal_separator.h"

namespace voltessa {
namespace {

// Sets exactly the case's variables for one test, and restores the rest.
class Environment {
 public:
  // Each assignment has the form NAME=value, and NAME must be in kNames because the destructor
  // restores no others. The environment belongs to the whole process, so no other thread may use
  // it meanwhile.
  explicit Environment(const std::vector<std::string>& assignments) {
    for (const char* name : kNames) {
      const char* value = getenv(name);
      // The value is copied before unsetenv, which may invalidate the pointer from getenv. An
      // empty optional records a variable that was not set, as distinct from one set to an empty
      // string.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    for (const std::string& assignment : assignments) {
      // Splits at the first equals sign, so the value itself may contain more.
      const auto eq = assignment.find('=');
      setenv(assignment.substr(0, eq).c_str(), assignment.c_str() + eq + 1, 1);
    }
  }
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name, value->c_str(), 1);
      else unsetenv(name);
    }
  }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
  // The names are stored as bare pointers, which stay valid because they point to the string
  // literals in kNames.
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(LocaleDecimalSeparator, FollowsTheTableOfEnvironments) {
  for (const auto& c : testing::SeparatorCases()) {
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement,
    // restoring the old variables before the check.
    const Environment environment(c.environment);
    // Compared as integers so that a failure prints character codes.
    EXPECT_EQ(static_cast<int>(LocaleDecimalSeparator()), static_cast<int>(c.separator))
        << c.name;
  }
}

TEST(DecimalSeparatorForLocale, CodesetAndModifiersOfPosixNames) {
  EXPECT_EQ(DecimalSeparatorForLocale("de_DE"), u',');
  EXPECT_EQ(DecimalSeparatorForLocale("de_DE.ISO-8859-15@euro"), u',');
  EXPECT_EQ(DecimalSeparatorForLocale("de"), u',');
  EXPECT_EQ(DecimalSeparatorForLocale("fa_IR"), u'\u066B');
  EXPECT_EQ(DecimalSeparatorForLocale("ar_EG.UTF-8"), u'\u066B');
  EXPECT_EQ(DecimalSeparatorForLocale("zh_CN.UTF-8"), u'.');
  EXPECT_EQ(DecimalSeparatorForLocale("C"), u'.');
  EXPECT_EQ(DecimalSeparatorForLocale(""), u'.');
  EXPECT_EQ(DecimalSeparatorForLocale("de_NOWHERE"), u',');  // the language decides
}

TEST(IsUsableDecimalSeparator, RefusesWhatANumberCanHoldOrStartWith) {
  for (const char16_t c : std::u16string(u"0123456789+-eE \t\n\x1B\x7F\x85\xD800\xDFFF", 22)) {
    EXPECT_FALSE(IsUsableDecimalSeparator(c)) << static_cast<int>(c);
  }
  // Checked separately, since the string above holds no null character.
  EXPECT_FALSE(IsUsableDecimalSeparator(u'\0'));
}

// Whatever shows as nothing, or ends a line for some line splitter.
TEST(IsUsableDecimalSeparator, RefusesWhatCannotBeSeenOrBreaksALine) {
  const std::pair<char16_t, const char*> refused[] = {
      {u'\u00A0', "no-break space"},         {u'\u1680', "ogham space mark"},
      {u'\u2007', "figure space"},           {u'\u202F', "narrow no-break space"},
      {u'\u3000', "ideographic space"},      {u'\u2028', "line separator"},
      {u'\u2029', "paragraph separator"},    {u'\u200B', "zero width space"},
      {u'\u202E', "right-to-left override"}, {u'\uFEFF', "byte order mark"},
      {u'\u00AD', "soft hyphen"},            {u'\u2066', "left-to-right isolate"},
      {u'\uFFFF', "noncharacter"},           {u'\uFDD0', "first noncharacter"},
      {u'\uFDEF', "last of the block"},      {u'\uFFFE', "reversed byte order mark"},
      {u'\u3164', "Hangul filler"},          {u'\uFE0F', "variation selector"},
      {u'\uFFF9', "annotation anchor"},      {u'\u070F', "Syriac abbreviation mark"},
  };
  // The name is printed because most of these characters would not show in the output.
  for (const auto& [c, name] : refused) EXPECT_FALSE(IsUsableDecimalSeparator(c)) << name;
}

TEST(IsUsableDecimalSeparator, TakesAnyVisibleMark) {
  // U+FDCF and U+FDF0 sit just outside the refused block U+FDD0 to U+FDEF, and U+FFFD just below
  // U+FFFE, so a range one too wide fails here. The x shows that letters other than e and E can
  // pass.
  for (const char16_t c : std::u16string(u".,\u066B\u00B7'#x\u3002\u2396\uFFFD\uFDCF\uFDF0")) {
    EXPECT_TRUE(IsUsableDecimalSeparator(c)) << static_cast<int>(c);
  }
}

}  // namespace
}  // namespace voltessa
