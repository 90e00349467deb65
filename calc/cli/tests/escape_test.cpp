#include <gtest/gtest.h>

#include "batch_escape.h"

namespace voltessa::cli {
namespace {

TEST(BatchEscape, EscapesRoundTrip) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain 元", "plain 元"},
      {"a\tb", "a\\tb"},
      {"\n\r", "\\n\\r"},
      {"\\", "\\\\"},
      {"\\t", "\\\\t"},  // a backslash followed by the letter t
      {"", ""},
  };
  for (const auto& [text, escaped] : cases) {
    EXPECT_EQ(EscapeField(text), escaped);
    EXPECT_EQ(UnescapeField(escaped), text) << escaped;
  }
}

TEST(BatchEscape, UnknownOrUnfinishedEscapesAreRefused) {
  for (const char* field : {"\\", "1\\", "\\x", "\\0", "\\T", "\\ ", "\\\\\\"}) {
    EXPECT_EQ(UnescapeField(field), std::nullopt) << field;
  }
}

TEST(BatchEscape, SplitsAtEveryTab) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(SplitFields(""), V{""});
  EXPECT_EQ(SplitFields("1\t2\t3"), (V{"1", "2", "3"}));
  EXPECT_EQ(SplitFields("\t\t"), (V{"", "", ""}));
  EXPECT_EQ(SplitFields("1\\t2\t3"), (V{"1\\t2", "3"}));  // an escape is no tab
}

}  // namespace
}  // namespace voltessa::cli
