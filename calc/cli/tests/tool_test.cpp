// voltessa-calc run as a separate process: arguments, exit status and
// the exact bytes on standard output and standard error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process.h"

namespace voltessa::cli::testing {
namespace {

ProcessResult Calc(const std::vector<std::string>& args, std::string_view input = {},
                   const std::vector<std::string>& environment = {"LC_ALL=C"}) {
  return RunProcess(VOLTESSA_CALC_PATH, args, input, environment);
}

std::string Lines(std::string_view day, std::string_view month,
                  std::string_view month_hours, std::string_view year,
                  std::string_view year_hours) {
  return "每日耗电花费金额：" + std::string(day) + "元\n" +
         "每月耗电花费金额：" + std::string(month) + "元 (按31天计算，共计使用" +
         std::string(month_hours) + "小时)\n" +
         "每年耗电花费金额：" + std::string(year) + "元 (按365天计算，共计使用" +
         std::string(year_hours) + "小时)\n";
}

struct Case {
  std::vector<std::string> args;
  int exit_code;
  std::string out;
  std::string err;
};

void PrintTo(const Case& c, std::ostream* os) {
  for (const auto& arg : c.args) *os << '[' << arg << "] ";
}

class CalculationTable : public ::testing::TestWithParam<Case> {};

TEST_P(CalculationTable, ExitStatusAndOutput) {
  const Case& c = GetParam();
  const ProcessResult result = Calc(c.args);
  EXPECT_EQ(result.exit_code, c.exit_code);
  EXPECT_EQ(result.out, c.out);
  EXPECT_EQ(result.err, c.err);
}

// The reference cases are in reference_cases_test.cpp; these go beyond.
INSTANTIATE_TEST_SUITE_P(
    Results, CalculationTable,
    ::testing::Values(
        // A pasted negative power is a field, not an option.
        Case{{"-5", "10", "0.5"}, 0, Lines("-0.025", "-0.775", "310", "-9.125", "3650"), ""},
        Case{{"--", "-5", "10", "0.5"}, 0,
             Lines("-0.025", "-0.775", "310", "-9.125", "3650"), ""}));

INSTANTIATE_TEST_SUITE_P(
    Failures, CalculationTable,
    ::testing::Values(
        Case{{"1000", "10", ""}, 2, "", "输入格式有误.\n"},
        Case{{"abc", "10", "x"}, 1, "", "'abc' is not a valid integer value.\n"}));

INSTANTIATE_TEST_SUITE_P(
    Separators, CalculationTable,
    ::testing::Values(
        Case{{"--decimal-separator=,", "60", "24", "0,6"}, 0,
             Lines("0,864", "26,784", "744", "315,36", "8760"), ""},
        Case{{"60", "24", "0,6", "--decimal-separator", ","}, 0,
             Lines("0,864", "26,784", "744", "315,36", "8760"), ""},
        Case{{"--decimal-separator=,", "60", "24", "0.6"}, 1, "",
             "'0.6' is not a valid floating point value.\n"},
        Case{{"--decimal-separator=٫", "60", "24", "0٫6"}, 0,
             Lines("0٫864", "26٫784", "744", "315٫36", "8760"), ""},
        // The last one given counts.
        Case{{"--decimal-separator=,", "--decimal-separator=.", "60", "24", "0.6"}, 0,
             Lines("0.864", "26.784", "744", "315.36", "8760"), ""}));

TEST(Usage, WrongCommandLinesExit64WithAUsageMessage) {
  const std::vector<std::vector<std::string>> wrong = {
      {},
      {"1000", "10"},
      {"1000", "10", "0.5", "7"},
      {"--bogus", "1000", "10", "0.5"},
      {"--batc"},
      {"--decimal-separator=", "1000", "10", "0.5"},
      {"--decimal-separator=,,", "1000", "10", "0.5"},
      {"--decimal-separator=😀", "1000", "10", "0.5"},
      {"--decimal-separator=\xFF", "1000", "10", "0.5"},
      {"1000", "10", "0.5", "--decimal-separator"},
      {"--batch", "1000", "10", "0.5"},
      {"\xFF", "10", "0.5"},
      {"1000", "10", "0.\xC0\x80"},
  };
  for (const auto& args : wrong) {
    const ProcessResult result = Calc(args);
    SCOPED_TRACE(args.empty() ? "(none)" : args.front());
    EXPECT_EQ(result.exit_code, 64);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with("voltessa-calc: ")) << result.err;
    EXPECT_NE(result.err.find("Usage: voltessa-calc"), std::string::npos) << result.err;
  }
}

TEST(Usage, MessageNamesTheProblem) {
  EXPECT_EQ(Calc({"1000", "10"}).err,
            "voltessa-calc: expected 3 arguments POWER HOURS PRICE, got 2\n"
            "Usage: voltessa-calc [--decimal-separator=C] POWER HOURS PRICE\n"
            "   or: voltessa-calc --batch [--decimal-separator=C]\n"
            "Try 'voltessa-calc --help' for more information.\n");
  EXPECT_NE(Calc({"\xFF", "10", "0.5"}).err.find("POWER is not valid UTF-8"),
            std::string::npos);
}

TEST(Usage, HelpAndVersion) {
  const ProcessResult help = Calc({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: voltessa-calc")) << help.out;
  EXPECT_EQ(help.err, "");
  // --help wins over an otherwise incomplete command line.
  EXPECT_EQ(Calc({"1000", "--help"}).exit_code, 0);

  const ProcessResult version = Calc({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, "voltessa-calc " VOLTESSA_VERSION_TEXT "\n");
  EXPECT_EQ(version.err, "");
}

TEST(Usage, DoubleDashMakesOptionNamesFields) {
  const ProcessResult result = Calc({"--", "--batch", "10", "0.5"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "'--batch' is not a valid integer value.\n");
}

TEST(Usage, ReadAndWriteErrorsExit74) {
#ifdef _WIN32
  // wine starts /bin/sh with neither the test's pipes nor its exit status;
  // scripts/windows-test.sh runs these redirections from the host instead.
  GTEST_SKIP() << "a host shell under wine";
#endif
  // "$@" is voltessa-calc's command.
  const auto shell = [](const char* script) {
    std::vector<std::string> args{"-c", script, "sh"};
    for (const auto& word : CalcCommand()) args.push_back(word);
    return RunProcess("/bin/sh", args, {}, {"LC_ALL=C"});
  };
  const ProcessResult full = shell("exec \"$@\" 1000 10 0.5 >/dev/full");
  EXPECT_EQ(full.exit_code, 74);
  EXPECT_EQ(full.err, "voltessa-calc: cannot write the results: No space left on device\n");
  // Endless input: the batch must stop at the first failed write.
  EXPECT_EQ(shell("yes 1000 | exec \"$@\" --batch >/dev/full").exit_code, 74);
  const ProcessResult unreadable = shell("exec \"$@\" --batch </");
  EXPECT_EQ(unreadable.exit_code, 74);
  EXPECT_TRUE(unreadable.err.starts_with("voltessa-calc: cannot read standard input: "));
}

}  // namespace
}  // namespace voltessa::cli::testing
