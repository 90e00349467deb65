// voltessa-calc --batch as a separate process: one result line per input
// line, escapes both ways, refused lines, large fields and many lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "process.h"
#include "voltessa/utf.h"

namespace voltessa::cli::testing {
namespace {

ProcessResult Batch(std::string_view input, std::vector<std::string> args = {}) {
  args.insert(args.begin(), "--batch");
  return RunProcess(VOLTESSA_CALC_PATH, args, input, {"LC_ALL=C"});
}

// For outputs of megabytes: where they first differ, with a little of
// each from there, in place of a diff of the whole.
::testing::AssertionResult SameBytes(const std::string& got, const std::string& want) {
  if (got == want) return ::testing::AssertionSuccess();
  const auto [g, w] = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
  const auto at = static_cast<std::size_t>(g - got.begin());
  return ::testing::AssertionFailure()
         << "the output (" << got.size() << " bytes; " << want.size()
         << " expected) first differs at byte " << at << ": \"" << got.substr(at, 60)
         << "\" where \"" << want.substr(at, 60) << "\" was expected";
}

const std::string kDefaultsOk =
    "ok\t每日耗电花费金额：5元"
    "\t每月耗电花费金额：155元 (按31天计算，共计使用310小时)"
    "\t每年耗电花费金额：1825元 (按365天计算，共计使用3650小时)";

TEST(Batch, OneResultLinePerInputLine) {
  const std::string input =
      "1000\t10\t0.5\n"
      "\t10\t0.5\n"
      "1.5\t10\t0.5\n"
      "1000\t10\t" + std::string(310, '9') + "\n"
      "1000\t10\n"
      "\n"
      "1\t2\t3\t4\n"
      "1000\\x\t10\t0.5\n"
      "1000\t10\\\t0.5\n"
      "1000\t\xFF\t0.5\n"
      "60\t24\t0.6";  // the last line has no line feed
  const ProcessResult result = Batch(input);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            kDefaultsOk + "\n"
            "empty\t输入格式有误.\n"
            "error\t'1.5' is not a valid integer value.\n"
            "error\tFloating point overflow.\n"
            "invalid\texpected 3 tab-separated fields, found 2\n"
            "invalid\texpected 3 tab-separated fields, found 1\n"
            "invalid\texpected 3 tab-separated fields, found 4\n"
            "invalid\tfield 1: bad escape\n"
            "invalid\tfield 2: bad escape\n"
            "invalid\tfield 2: not valid UTF-8\n"
            "ok\t每日耗电花费金额：0.864元"
            "\t每月耗电花费金额：26.784元 (按31天计算，共计使用744小时)"
            "\t每年耗电花费金额：315.36元 (按365天计算，共计使用8760小时)\n");
}

TEST(Batch, EscapesAreDecodedInFieldsAndEncodedInResults) {
  const ProcessResult result = Batch(
      "\\t1000\t10\t0.5\n"        // a real tab inside the power field
      "1000\\\\\t10\t0.5\n"       // a backslash
      "1000\\n2\t10\t0.5\n"       // a line feed
      "1000\t10\t0.5\\r\n"        // a carriage return
      "  1000\t10\t\\\\ 0.5\n");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out,
            "error\t'\\t1000' is not a valid integer value.\n"
            "error\t'1000\\\\' is not a valid integer value.\n"
            "error\t'1000\\n2' is not a valid integer value.\n"
            "error\t'0.5\\r' is not a valid floating point value.\n"
            "error\t'\\\\ 0.5' is not a valid floating point value.\n");
}

TEST(Batch, CrLfLineEndsStayInTheLastField) {
  const ProcessResult result = Batch("1000\t10\t0.5\r\n");
  EXPECT_EQ(result.out, "error\t'0.5\\r' is not a valid floating point value.\n");
}

TEST(Batch, UsesTheGivenSeparator) {
  const ProcessResult result =
      Batch("60\t24\t0,6\n60\t24\t0.6\n", {"--decimal-separator=,"});
  EXPECT_EQ(result.out,
            "ok\t每日耗电花费金额：0,864元"
            "\t每月耗电花费金额：26,784元 (按31天计算，共计使用744小时)"
            "\t每年耗电花费金额：315,36元 (按365天计算，共计使用8760小时)\n"
            "error\t'0.6' is not a valid floating point value.\n");
}

TEST(Batch, EmptyInputGivesNoLines) {
  const ProcessResult result = Batch("");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, "");
}

TEST(Batch, FieldsOfSeveralMegabytes) {
  const std::string spaces(3 << 20, ' ');
  const std::string ones(3 << 20, '1');
  std::string tabs;  // a million escaped tabs, unescaped and escaped again
  for (int i = 0; i < 1'000'000; ++i) tabs += "\\t";
  const ProcessResult result = Batch(spaces + "1000\t10\t0.5\n" + ones + "\t10\t0.5\n" +
                                     "1000\t10\t" + tabs + "\n");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.err, "");
  const std::string expected =
      kDefaultsOk + "\n" +
      "error\t'" + ones + "' is not a valid integer value.\n" +
      "error\t'" + tabs + "' is not a valid floating point value.\n";
  EXPECT_TRUE(SameBytes(result.out, expected));
}

// Each answer is one line for any line splitter: none of the characters
// that Python's str.splitlines() (or a JavaScript reader) ends a line at
// is left inside one, whether the field held it raw or escaped.
TEST(Batch, EveryAnswerIsOneLineForAnyLineSplitter) {
  const std::u16string breaks = u"\r\v\f\x1C\x1D\x1E\x85\u2028\u2029";
  std::string input = "1000\\n\t10\t0.5\n";
  for (const char16_t c : breaks) {
    const std::string raw = ToUtf8(std::u16string(1, c));
    input += "1000" + raw + "\t10\t0.5\n" + "1000\t10\t0.5" + raw + "\n";
  }
  input += "1000\t10\t0.5\n";
  const ProcessResult result = Batch(input);
  EXPECT_EQ(result.exit_code, 0);
  const auto out = FromUtf8(result.out);
  ASSERT_TRUE(out);
  const std::size_t answers = 2 * breaks.size() + 2;
  EXPECT_EQ(std::count(out->begin(), out->end(), u'\n'), answers);
  EXPECT_EQ(out->find_first_of(breaks), std::u16string::npos) << result.out;
  EXPECT_TRUE(result.out.ends_with(kDefaultsOk + "\n"));
}

TEST(Batch, ManyLines) {
  std::string input;
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    input += i % 2 ? "1000\t10\t0.5\n" : "1000\t10\t\n";
    expected += i % 2 ? kDefaultsOk + "\n" : "empty\t输入格式有误.\n";
  }
  const ProcessResult result = Batch(input);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(SameBytes(result.out, expected));
}

}  // namespace
}  // namespace voltessa::cli::testing
