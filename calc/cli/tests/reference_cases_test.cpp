// The calculation's reference cases through voltessa-calc: what each case
// gives as exit status, standard output and standard error.
#include <gtest/gtest.h>

#include "process.h"
#include "reference_cases.h"
#include "voltessa/utf.h"

namespace voltessa::cli::testing {
namespace {

using cases::Outcome;
using cases::ReferenceCase;

class ReferenceCases : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceCases, ExitStatusAndStreams) {
  const ReferenceCase& c = GetParam();
  const ProcessResult result =
      RunProcess(VOLTESSA_CALC_PATH, {ToUtf8(c.power), ToUtf8(c.hours), ToUtf8(c.price)}, {},
                 {"LC_ALL=C"});
  std::string out;
  for (const auto& line : c.lines) out += ToUtf8(line) + "\n";
  switch (c.outcome) {
    case Outcome::Lines:
      EXPECT_EQ(result.exit_code, 0);
      EXPECT_EQ(result.out, out);
      EXPECT_EQ(result.err, "");
      break;
    case Outcome::EmptyInput:
      EXPECT_EQ(result.exit_code, 2);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.err, ToUtf8(c.shown) + "\n");
      break;
    case Outcome::ConvertError:
    case Outcome::Overflow:
      EXPECT_EQ(result.exit_code, 1);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.err, ToUtf8(c.shown) + "\n");
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ReferenceCases,
                         ::testing::ValuesIn(cases::ReferenceCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voltessa::cli::testing
