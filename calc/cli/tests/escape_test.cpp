#include <gtest/gtest.h>

#include "batch_escape.h"
#include "voltessa/utf.h"

namespace voltessa::cli {
namespace {

std::string Shown(std::u16string_view text, cli::Shown how = Shown::kBatch) {
  std::string out;
  AppendShown(out, text, how);
  return out;
}

std::optional<std::u16string> Unescaped(std::u16string field) {
  const auto length = UnescapeInPlace(field);
  if (!length) return std::nullopt;
  return field.substr(0, *length);
}

TEST(BatchEscape, EscapesRoundTrip) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"plain 元", "plain 元"},
      {u"a\tb", "a\\tb"},
      {u"\n\r", "\\n\\r"},
      {u"\\", "\\\\"},
      {u"\\t", "\\\\t"},  // a backslash followed by the letter t
      {u"", ""},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
  };
  for (const auto& [text, escaped] : cases) {
    EXPECT_EQ(Shown(text), escaped);
    EXPECT_EQ(Unescaped(*FromUtf8(escaped)), text) << escaped;
  }
}

TEST(BatchEscape, UnknownOrUnfinishedEscapesAreRefused) {
  for (const char16_t* field : {u"\\", u"1\\", u"\\x", u"\\0", u"\\T", u"\\ ", u"\\\\\\"}) {
    EXPECT_EQ(Unescaped(field), std::nullopt) << ToUtf8(field);
  }
}

// Neither a terminal nor a TSV reader ever gets a raw control character
// beyond the documented tab, line feed and carriage return.
TEST(BatchEscape, OtherControlCharactersAreShownAsPictures) {
  const std::pair<std::u16string, std::string> cases[] = {
      {std::u16string(u"\0", 1), "␀"},
      {u"\x1B[31m", "␛[31m"},
      {u"\a\b\v\f", "␇␈␋␌"},
      {u"\x1F", "␟"},
      {u"\x7F", "␡"},
      {u"\x80\x85\x9B\x9F", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {u"\u2028\u2029", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // line breaks for some splitters
      {u"\xE9\u066B", "\xC3\xA9\xD9\xAB"},  // no control: shown as it is
      // Invisible or reordering: by the code point, as the core quotes it.
      {u"\xA0\uFEFF\u202E", "<U+00A0><U+FEFF><U+202E>"},
      {u"\U000E0031", "<U+E0031>"},
      {u"\xD800x", "\xEF\xBF\xBDx"},          // a lone surrogate
  };
  for (const auto& [text, shown] : cases) {
    EXPECT_EQ(Shown(text, Shown::kBatch), shown);
    EXPECT_EQ(Shown(text, Shown::kPlain), shown);
  }
  EXPECT_EQ(Shown(u"a\tb\nc\rd\\e\x1B", Shown::kPlain), "a\tb\nc\rd\\e␛");
}

}  // namespace
}  // namespace voltessa::cli
