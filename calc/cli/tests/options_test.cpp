// How arguments are told apart; wrong command lines are covered end to
// end in tool_test.cpp.
#include <gtest/gtest.h>

#include "options.h"

namespace voltessa::cli {
namespace {

Options Parse(std::vector<const char*> args) {
  auto parsed = ParseCommandLine(args);
  if (auto* error = std::get_if<UsageError>(&parsed)) {
    ADD_FAILURE() << error->message;
    return {};
  }
  return std::get<Options>(parsed);
}

TEST(Options, OnlyKnownLongOptionsAreOptions) {
  const Options dash = Parse({"-5", "-", "-h"});
  EXPECT_EQ(dash.mode, Mode::kSingle);
  EXPECT_EQ(dash.fields, (std::array<std::u16string, 3>{u"-5", u"-", u"-h"}));
  EXPECT_EQ(dash.decimal_separator, std::nullopt);

  const Options after = Parse({"--", "--batch", "--help", "--"});
  EXPECT_EQ(after.mode, Mode::kSingle);
  EXPECT_EQ(after.fields, (std::array<std::u16string, 3>{u"--batch", u"--help", u"--"}));
}

TEST(Options, FieldsAreDecodedFromUtf8) {
  const Options o = Parse({"１", "元", "\xF0\x9F\x98\x80"});
  EXPECT_EQ(o.fields, (std::array<std::u16string, 3>{u"１", u"元", u"\U0001F600"}));
}

TEST(Options, SeparatorInEitherForm) {
  EXPECT_EQ(Parse({"--decimal-separator=,", "--batch"}).decimal_separator, u',');
  EXPECT_EQ(Parse({"--batch", "--decimal-separator", "'"}).decimal_separator, u'\'');
  EXPECT_EQ(Parse({"--decimal-separator=\xE3\x80\x82", "1", "2", "3"}).decimal_separator,
            u'\u3002');
  EXPECT_EQ(Parse({"--batch"}).mode, Mode::kBatch);
}

TEST(Options, HelpOutranksVersionAndBatch) {
  EXPECT_EQ(Parse({"--batch", "--version", "--help"}).mode, Mode::kHelp);
  EXPECT_EQ(Parse({"--version", "1"}).mode, Mode::kVersion);
}

TEST(Options, FirstProblemIsReported) {
  const auto parsed = ParseCommandLine(std::vector<const char*>{"--x", "--y"});
  ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
  EXPECT_EQ(std::get<UsageError>(parsed).message,
            "unknown option '--x' (put -- before a field that starts with --)");
}

}  // namespace
}  // namespace voltessa::cli
