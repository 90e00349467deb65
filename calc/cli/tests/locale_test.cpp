// The default decimal separator, read from the locale.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <filesystem>
#include <optional>

#include "locale_separator.h"
#include "process.h"

namespace voltessa::cli {
namespace {

TEST(DecodeDecimalPoint, OneCharacterInTheLocaleCodeset) {
  EXPECT_EQ(DecodeDecimalPoint(".", "ANSI_X3.4-1968"), u'.');
  EXPECT_EQ(DecodeDecimalPoint(",", "UTF-8"), u',');
  EXPECT_EQ(DecodeDecimalPoint("\xD9\xAB", "UTF-8"), u'\u066B');
  EXPECT_EQ(DecodeDecimalPoint("\xB7", "ISO-8859-1"), u'\u00B7');
  EXPECT_EQ(DecodeDecimalPoint("\xA1\xA4", "GB18030"), u'\u00B7');
}

TEST(DecodeDecimalPoint, AnythingButOneBmpCharacterIsRefused) {
  EXPECT_EQ(DecodeDecimalPoint("", "UTF-8"), std::nullopt);
  EXPECT_EQ(DecodeDecimalPoint("..", "UTF-8"), std::nullopt);
  EXPECT_EQ(DecodeDecimalPoint("\xF0\x9F\x98\x80", "UTF-8"), std::nullopt);
  EXPECT_EQ(DecodeDecimalPoint("\xD9", "UTF-8"), std::nullopt);  // cut short
  EXPECT_EQ(DecodeDecimalPoint("\xFF", "UTF-8"), std::nullopt);
  EXPECT_EQ(DecodeDecimalPoint(",", "NO-SUCH-CODESET"), std::nullopt);
}

// Compiles real locales into a private directory (LOCPATH), so the test
// depends neither on the locales installed nor on another test's files.
class LocaleDefault : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists("/usr/share/i18n/locales/de_DE")) {
      GTEST_SKIP() << "no locale sources (Debian package locales)";
    }
    std::string pattern = ::testing::TempDir() + "voltessa-locales-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    Compile("de_DE");
  }
  // localedef is the build host's and may run on another CPU than the
  // tests (qemu): the files are written in this program's byte order.
  void Compile(const std::string& name) {
    const char* order =
        std::endian::native == std::endian::big ? "--big-endian" : "--little-endian";
    const auto made = testing::RunProcess(
        "/usr/bin/localedef",
        {order, "-i", name, "-f", "UTF-8", dir_ + "/" + name + ".UTF-8"}, {},
        {"PATH=/usr/bin:/bin"});
    ASSERT_EQ(made.exit_code, 0) << made.err;
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  testing::ProcessResult Calc(std::vector<std::string> environment,
                              std::vector<std::string> args = {"60", "24", "0,6"}) {
    environment.push_back("LOCPATH=" + dir_);
    return testing::RunProcess(VOLTESSA_CALC_PATH, args, {}, environment);
  }

  std::string dir_;
};

TEST_F(LocaleDefault, SeparatorComesFromTheNumericLocale) {
  const auto german = Calc({"LC_ALL=de_DE.UTF-8"});
  EXPECT_EQ(german.exit_code, 0) << german.err;
  EXPECT_TRUE(german.out.starts_with("每日耗电花费金额：0,864元\n")) << german.out;

  EXPECT_EQ(Calc({"LANG=C", "LC_NUMERIC=de_DE.UTF-8"}).exit_code, 0);
  EXPECT_EQ(Calc({"LANG=de_DE.UTF-8"}).exit_code, 0);
  // LC_ALL outranks LC_NUMERIC.
  EXPECT_EQ(Calc({"LC_ALL=C", "LC_NUMERIC=de_DE.UTF-8"}).exit_code, 1);

  Compile("ps_AF");  // its separator is U+066B, two bytes in UTF-8
  const auto pashto = Calc({"LC_ALL=ps_AF.UTF-8"}, {"60", "24", "0٫6"});
  EXPECT_EQ(pashto.exit_code, 0) << pashto.err;
  EXPECT_TRUE(pashto.out.starts_with("每日耗电花费金额：0٫864元\n")) << pashto.out;
}

TEST_F(LocaleDefault, OptionOverridesAndUnknownLocaleFallsBackToFullStop) {
  EXPECT_EQ(Calc({"LC_ALL=de_DE.UTF-8"}, {"--decimal-separator=.", "60", "24", "0.6"})
                .exit_code, 0);
  const auto unknown = Calc({"LC_ALL=xx_NOWHERE.UTF-8"}, {"60", "24", "0.6"});
  EXPECT_EQ(unknown.exit_code, 0) << unknown.err;
  EXPECT_TRUE(unknown.out.starts_with("每日耗电花费金额：0.864元\n"));
}

}  // namespace
}  // namespace voltessa::cli
