// voltessa-calc --tariff, end to end: the figures, the batch answers, and
// one clear message for each bad input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "process.h"

namespace voltessa::cli::testing {
namespace {

const std::string kDir = VOLTESSA_TARIFF_DIR;
const std::string kZhejiang = "--tariff=" + kDir + "/zhejiang.toml";

ProcessResult Calc(const std::vector<std::string>& args, std::string_view input = {}) {
  return RunProcess(VOLTESSA_CALC_PATH, args, input, {"LC_ALL=C"});
}

constexpr std::string_view kNote =
    "多付电费＝用这台电器时的电费减去不用时的电费；元按分、度按两位小数四舍五入。以当地电网公布为准。";

// The Zhejiang household of 2600 度 a year and the 1500 W air conditioner,
// 4 h at peak and 2 at valley (the bill worked by hand in tariff.h).
TEST(TariffTool, ZhejiangAirConditioner) {
  const ProcessResult r = Calc({kZhejiang, "1500", "4/2", "2600"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "每日用电：9度\n"
            "每月用电：273.75度 (按365/12天计算)\n"
            "每年用电：3285度 (按365天计算)\n"
            "每月多付电费：165.57元 (全年的十二分之一；第一档13.33度，第二档170度，第三档90.42度)\n"
            "每年多付电费：1986.78元 (第一档160度，第二档2040度，第三档1085度)\n" +
                std::string(kNote) + "\n");
}

TEST(TariffTool, CommaSeparatorAndCalendarMonth) {
  const ProcessResult r = Calc({"--decimal-separator=,", "--month", "12",
                                "--tariff=" + kDir + "/beijing-yearly.toml", "1000", "2,5", "2000,5"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("每日用电：2,5度\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("12月多付电费："), std::string::npos) << r.out;
}

struct Case {
  std::vector<std::string> args;
  int exit_code;
  std::string err;
};

TEST(TariffTool, BadInputGetsOneMessage) {
  // With '/' on Windows too: the tool shows a '\' in a name as "\\".
  const std::string bad = (std::filesystem::temp_directory_path() /
                           ("voltessa-bad-tariff-" + std::to_string(getpid()) + ".toml"))
                              .generic_string();
  std::ofstream(bad) << "name = \"x\"\nsource = \"s\"\ndate = \"d\"\nspan = \"year\"\n"
                        "bounds = [2760, 2000]\nprices = [1, 2, 3]\n";
  const Case cases[] = {
      {{kZhejiang, "1500", "4/2"}, 64,
       "voltessa-calc: expected 3 arguments POWER HOURS USE, got 2\n"},
      {{kZhejiang, "", "4/2", "2600"}, 2, "输入格式有误.\n"},
      {{kZhejiang, "1500W", "4/2", "2600"}, 1,
       "'1500W' is not a valid power in watts (a plain number such as 1500).\n"},
      {{kZhejiang, "1500", "4/\x1b", "2600"}, 1,
       "'4/␛' is not valid hours a day (a plain number, or one for each period joined by '/', "
       "such as 4/2).\n"},
      {{kZhejiang, "1500", "4/2", "-5"}, 1,
       "'-5' is not a valid use in 度 (a plain number, or one for each period joined by '/', "
       "such as 1800/800).\n"},
      {{kZhejiang, "1500", "6", "2600"}, 1, "the hours have 1 figures, the tariff has 2 periods.\n"},
      {{kZhejiang, "1500", "20/5", "2600"}, 1, "a day has no more than 24 hours.\n"},
      {{"--tariff=" + kDir + "/shanghai.toml", "1500", "4/2", "3500"}, 1,
       "this tariff's tiers add different amounts to the periods' prices, so the household's "
       "use is needed for each of its 2 periods.\n"},
      {{"--tariff=" + bad, "1", "2", "3"}, 65,
       "voltessa-calc: " + bad + ":6: the tier bounds must rise from above 0: bound 2 is 2000\n"},
      {{"--tariff=/nonexistent/x\x1b.toml", "1", "2", "3"}, 66,
       "voltessa-calc: cannot read the tariff file '/nonexistent/x␛.toml': No such file or "
       "directory\n"},
      {{"--tariff=" + kDir, "1", "2", "3"}, 66,
       "voltessa-calc: cannot read the tariff file '" + kDir + "': Is a directory\n"},
      {{kZhejiang, "--decimal-separator=/", "1", "2", "3"}, 64,
       "voltessa-calc: with --tariff the decimal separator cannot be '/', which joins the "
       "figures of the periods\n"},
  };
  for (const Case& c : cases) {
    const ProcessResult r = Calc(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.args.back();
    EXPECT_EQ(r.out, "") << c.args.back();
    if (c.exit_code == 64) {
      EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
    } else {
      EXPECT_EQ(r.err, c.err);
    }
  }
  std::filesystem::remove(bad);
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--month=7", "1", "2", "3"}, {kZhejiang, "--month=13", "1", "2", "3"}, {"--tariff"}}) {
    const ProcessResult r = Calc(args);
    EXPECT_EQ(r.exit_code, 64) << args[0];
    EXPECT_EQ(r.out, "");
  }
}

TEST(TariffTool, BatchAnswersEachLine) {
  const ProcessResult r = Calc({"--batch", kZhejiang},
                               "1500\t4/2\t2600\n\t4/2\t2600\n1500\t4\\t2\t2600\n"
                               "1500\t4/2\n1500\t4\\q\t1\n1500\t\xff\t1\n1\t2\t3\t4\n1500\t4/2\t2600");
  EXPECT_EQ(r.exit_code, 0);
  const std::string ok = "ok\t每日用电：9度\t每月用电：273.75度 (按365/12天计算)\t";
  ASSERT_EQ(r.out.substr(0, ok.size()), ok);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < r.out.size();) {
    const std::size_t end = r.out.find('\n', at);
    lines.push_back(r.out.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(lines.size(), 8u) << r.out;
  EXPECT_EQ(lines[1], "empty\t输入格式有误.");
  EXPECT_EQ(lines[2], "error\t'4\\t2' is not valid hours a day (a plain number, or one for each "
                      "period joined by '/', such as 4/2).");
  EXPECT_EQ(lines[3], "invalid\texpected 3 tab-separated fields, found 2");
  EXPECT_EQ(lines[4], "invalid\tfield 2: bad escape");
  EXPECT_EQ(lines[5], "invalid\tfield 2: not valid UTF-8");
  EXPECT_EQ(lines[6], "invalid\texpected 3 tab-separated fields, found 4");
  EXPECT_EQ(lines[7], lines[0]);
}

}  // namespace
}  // namespace voltessa::cli::testing
