// Tariff files: the shipped examples, and one message for each fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "voltessa/tariff_file.h"

namespace voltessa {
namespace {

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every example names its source and date and the caution, and the
// Zhejiang one holds the figures the hand-worked bill uses.
TEST(TariffFile, ExamplesReadAndCiteTheirSources) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VOLTESSA_TARIFF_DIR)) {
    if (entry.path().extension() != ".toml") continue;
    ++files;
    const auto result = ReadTariff(Slurp(entry.path()), entry.path().filename().string());
    ASSERT_TRUE(std::holds_alternative<Tariff>(result)) << std::get<std::string>(result);
    const Tariff& t = std::get<Tariff>(result);
    EXPECT_NE(t.source.find("http"), std::string::npos) << entry.path();
    EXPECT_NE(t.date.find("20"), std::string::npos) << entry.path();
    EXPECT_EQ(t.note, "以当地电网公布为准") << entry.path();
  }
  EXPECT_GE(files, 3);
  const auto zhejiang = std::get<Tariff>(
      ReadTariff(Slurp(std::filesystem::path(VOLTESSA_TARIFF_DIR) / "zhejiang.toml"), "zhejiang.toml"));
  EXPECT_EQ(zhejiang.bounds, (std::vector<Exact>{Exact(2760), Exact(4800)}));
  EXPECT_EQ(zhejiang.prices[1][1], Exact::Ratio(338, 1000));
  EXPECT_EQ(zhejiang.periods, (std::vector<std::string>{"峰", "谷"}));
}

constexpr std::string_view kGood =
    "name = \"t\"\nsource = \"s\"\ndate = \"d\"\nspan = \"year\"\n";

TEST(TariffFile, NumbersAreTheirOwnDigits) {
  const auto t = std::get<Tariff>(ReadTariff(
      std::string(kGood) + "bounds = [1_000]\n# 注释 0.1\nprices = [0.1, 0.4883]\n", "t.toml"));
  EXPECT_EQ(t.bounds[0], Exact(1000));
  EXPECT_EQ(t.prices[0][0], Exact::Ratio(1, 10));  // not the double nearest 0.1
  EXPECT_EQ(t.prices[1][0], Exact::Ratio(4883, 10000));
  const auto cn = std::get<Tariff>(ReadTariff(
      std::string(kGood) + "periods = [\"峰\", \"谷\"]\nbounds = []\nprices = [[ 0.568 ,0.288]]  # 峰谷\n",
      "t.toml"));
  EXPECT_EQ(cn.prices[0][1], Exact::Ratio(288, 1000));
}

TEST(TariffFile, EachFaultNamesTheLine) {
  struct Case { std::string rest; std::string message; };
  const Case cases[] = {
      {"bounds = [2760]\nprices = [0.5]\n",
       "t.toml:6: 1 bounds make 2 tiers, but there are prices for 1"},
      {"bounds = [2760, 2000]\nprices = [1, 2, 3]\n",
       "t.toml:6: the tier bounds must rise from above 0: bound 2 is 2000"},
      {"bounds = [2760]\nprices = [0.5, -0.6]\n",
       "t.toml:6: prices must be plain decimal numbers such as 0.538 or 2760 (no sign, exponent or quotes)"},
      {"bounds = [2760]\nprices = [0.5, 6e-1]\n",
       "t.toml:6: prices must be plain decimal numbers such as 0.538 or 2760 (no sign, exponent or quotes)"},
      {"bounds = [2760]\nprices = [0.5, \"0.6\"]\n",
       "t.toml:6: prices must be plain decimal numbers such as 0.538 or 2760 (no sign, exponent or quotes)"},
      {"bounds = [2760]\nprice = [0.5, 0.6]\n", "t.toml:6: unknown key 'price'"},
      {"bounds = [2760]\n", "t.toml: no 'prices'"},
      {"bounds = [2760\nprices = [0.5, 0.6]\n", "t.toml:6: Error while parsing array: expected comma or closing ']', saw 'p'"},
      {"periods = [\"峰\"]\nbounds = []\nprices = [[1]]\n",
       "t.toml:7: a tariff has 2 to 4 time-of-use periods or none, not 1"},
      {"periods = [\"峰\", \"谷\"]\nbounds = []\nprices = [[1]]\n",
       "t.toml:7: tier 1 has 1 prices, one for each of 2 periods expected"},
      {"periods = [\"峰\", \"谷\"]\nbounds = []\nprices = [1, 2]\n",
       "t.toml:7: with periods, each tier's prices are a list, one for each period"},
      {"start_month = 13\nbounds = []\nprices = [1]\n", "t.toml:5: start_month must be a month, 1 to 12"},
  };
  for (const auto& c : cases) {
    const auto result = ReadTariff(std::string(kGood) + c.rest, "t.toml");
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.rest;
    EXPECT_EQ(std::get<std::string>(result), c.message) << c.rest;
  }
  EXPECT_EQ(std::get<std::string>(ReadTariff("span = \"week\"\n", "x.toml")), "x.toml: no 'name'");
  EXPECT_EQ(std::get<std::string>(ReadTariff("name = \"n\"\nsource = \"s\"\ndate = \"d\"\nspan = \"week\"\n", "x.toml")),
            "x.toml:4: span must be \"year\" or \"month\", not \"week\"");
}

}  // namespace
}  // namespace voltessa
