// The default decimal separator: the table of locale environments that the
// window's tests use too, run through the executable.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <filesystem>

#include "process.h"
#include "separator_cases.h"
#include "voltessa/utf.h"

namespace voltessa::cli {
namespace {

using testing::RunProcess;

// 60 W for 24 hours at 0<sep>6 yuan: 0<sep>864 yuan a day.
std::string DailyLine(char16_t separator) {
  return ToUtf8(u"每日耗电花费金额：0" + std::u16string(1, separator) + u"864元\n");
}

testing::ProcessResult Calc(char16_t separator, std::vector<std::string> environment) {
  // Appended, not prepended: GCC 12 at -O3 warns (-Wrestrict) about
  // a literal + std::u16string, wrongly.
  std::u16string text = u"0";
  text += separator;
  text += u'6';
  const std::string price = ToUtf8(text);
  return RunProcess(VOLTESSA_CALC_PATH, {"60", "24", price}, {}, environment);
}

TEST(LocaleSeparator, FollowsTheTableOfEnvironments) {
  for (const auto& c : voltessa::testing::SeparatorCases()) {
    const auto result = Calc(c.separator, c.environment);
    EXPECT_EQ(result.exit_code, 0) << c.name << ": " << result.err;
    EXPECT_TRUE(result.out.starts_with(DailyLine(c.separator))) << c.name << ": " << result.out;
  }
}

TEST(LocaleSeparator, OptionOverridesTheLocale) {
  const auto result = RunProcess(VOLTESSA_CALC_PATH, {"--decimal-separator=.", "60", "24", "0.6"},
                                 {}, {"LC_ALL=de_DE.UTF-8"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(result.out.starts_with(DailyLine(u'.')));
}

// The same answer when the C library has the locale: compiled here into a
// private directory (LOCPATH), so that the test depends neither on the
// locales installed nor on another test's files. (GNU libc's locales:
// Windows' C runtime has none of these.)
#ifndef _WIN32
TEST(LocaleSeparator, SameWhetherOrNotTheLocaleIsGenerated) {
  if (!std::filesystem::exists("/usr/share/i18n/locales/de_DE")) {
    GTEST_SKIP() << "no locale sources (Debian package locales)";
  }
  std::string dir = ::testing::TempDir() + "voltessa-locales-XXXXXX";
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  // localedef is the build host's and may run on another CPU than the
  // tests (qemu): the files are written in this program's byte order.
  const char* order = std::endian::native == std::endian::big ? "--big-endian" : "--little-endian";
  for (const char* name : {"de_DE", "fa_IR"}) {
    const auto made =
        RunProcess("/usr/bin/localedef",
                   {order, "-i", name, "-f", "UTF-8", dir + "/" + name + ".UTF-8"}, {},
                   {"PATH=/usr/bin:/bin"});
    ASSERT_EQ(made.exit_code, 0) << made.err;
  }
  for (const auto& [locale, separator] :
       {std::pair{"de_DE.UTF-8", u','}, std::pair{"fa_IR.UTF-8", u'\u066B'}}) {
    const auto result = Calc(separator, {std::string("LC_ALL=") + locale, "LOCPATH=" + dir});
    EXPECT_EQ(result.exit_code, 0) << locale << ": " << result.err;
    EXPECT_TRUE(result.out.starts_with(DailyLine(separator))) << locale << ": " << result.out;
  }
  std::filesystem::remove_all(dir);
}
#endif

}  // namespace
}  // namespace voltessa::cli
