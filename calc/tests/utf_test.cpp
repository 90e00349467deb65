#include <gtest/gtest.h>

#include "test_support.h"

namespace voltessa {
namespace {

TEST(Utf, RoundTripsEveryPlane) {
  const std::u16string text = u"a\u00E9\u5143\U0001F600\uFFFF";
  EXPECT_EQ(ToUtf8(text), "a\xC3\xA9\xE5\x85\x83\xF0\x9F\x98\x80\xEF\xBF\xBF");
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  EXPECT_EQ(FromUtf8(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
}

TEST(Utf, LoneSurrogatesBecomeReplacementCharacters) {
  EXPECT_EQ(ToUtf8(u"\xDC00x\xD800"), "\xEF\xBF\xBDx\xEF\xBF\xBD");
}

TEST(Utf, RejectsWhatIsNotUtf8) {
  for (const char* bad : {"\x80", "\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",
                          "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\xE5\x85"}) {
    EXPECT_EQ(FromUtf8(bad), std::nullopt) << testing::PrintToString(std::string(bad));
  }
}

}  // namespace
}  // namespace voltessa
