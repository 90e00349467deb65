// The order and width of the cost's roundings, against the exact model of
// cost_model.h. Each case sits where one wrong order or width changes a
// printed amount, and says which; the model shows that it does, so a case
// that stops telling the calculations apart fails here too.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cost_model.h"
#include "reference_cases.h"
#include "test_support.h"
#include "voltessa/cost.h"

namespace voltessa {
namespace {

using model::Steps;

struct OrderCase {
  std::int32_t power, hours;
  std::string price;
  std::array<std::string, 3> amounts;  // daily, month, year, as printed
  std::vector<Steps> caught;           // the wrong steps that print otherwise
};

void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.power << " W, " << c.hours << " h, " << c.price;
}

std::u16string U16(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

constexpr Steps kHoursFirst = Steps::kPriceTimesHoursFirst;
constexpr Steps kPriceExtended = Steps::kPriceKeptExtended;
constexpr Steps kProductDouble = Steps::kFirstProductToDouble;

class CostRounding : public testing::TestWithParam<OrderCase> {};

TEST_P(CostRounding, PrintsTheModelsAmounts) {
  const OrderCase& c = GetParam();
  EXPECT_EQ(model::AmountTexts(model::Calculate(c.power, c.hours, c.price)), c.amounts);
  const std::u16string hours = U16(std::to_string(c.hours));
  const CostResult r = CalculateCosts(U16(std::to_string(c.power)), hours, U16(c.price), {u'.'});
  ASSERT_EQ(r.Kind, CostKind::Lines);
  EXPECT_EQ(r.Lines, cases::CostLines(U16(c.amounts[0]), U16(c.amounts[1]),
                                      U16(std::to_string(c.hours * 31)), U16(c.amounts[2]),
                                      U16(std::to_string(c.hours * 365))));
}

TEST_P(CostRounding, EachWrongStepItCatchesPrintsOtherwise) {
  const OrderCase& c = GetParam();
  for (const Steps wrong : c.caught) {
    EXPECT_NE(model::AmountTexts(model::Calculate(c.power, c.hours, c.price, wrong)), c.amounts)
        << "wrong steps " << static_cast<int>(wrong);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CostRounding, testing::Values(
    OrderCase{5681, 15, "1.4455", {"123.1782825", "3818.526757", "44960.07311"}, {kHoursFirst}},
    OrderCase{9365, 15, "1.8279", {"256.7742525", "7960.001827", "93722.60216"}, {kHoursFirst}},
    // The daily amount itself.
    OrderCase{18913, 5, "1.22193", {"115.5518104", "3582.106124", "42176.41081"},
              {kHoursFirst, kPriceExtended}},
    OrderCase{1227, 1, "1.60265", {"1.96645155", "60.95999805", "717.7548157"}, {kPriceExtended}},
    OrderCase{13287, 10, "0.4447", {"59.087289", "1831.705959", "21566.86048"}, {kPriceExtended}},
    // The daily amount itself.
    OrderCase{15425, 17, "1.91499", {"502.1582528", "15566.90584", "183287.7623"},
              {kProductDouble}},
    OrderCase{525, 23, "1.2275", {"14.8220625", "459.4839375", "5410.052813"}, {kProductDouble}},
    OrderCase{10205, 17, "1.279", {"221.887315", "6878.506765", "80988.86997"},
              {kHoursFirst, kPriceExtended, kProductDouble}}));

// Beyond the chosen cases: random household inputs give the model's
// numbers bit for bit, the hours' products included.
TEST(CostRounding, RandomHouseholdInputsMatchTheModel) {
  std::mt19937 random(18);
  for (int i = 0; i < 3000; ++i) {
    const auto power = static_cast<std::int32_t>(random() % 20000);
    const auto hours = static_cast<std::int32_t>(random() % 25);
    const std::string price = std::to_string(random() % 3) + "." + std::to_string(random() % 100000);
    const model::Figures want = model::Calculate(power, hours, price);
    const CostFigures got = CalculateCostFigures(U16(std::to_string(power)),
                                                 U16(std::to_string(hours)), U16(price), {u'.'});
    ASSERT_EQ(got.Status, CostStatus::Numbers);
    const auto& n = got.Numbers;
    EXPECT_TRUE(SameBits(n[0], want.daily) && SameBits(n[1], want.month) &&
                SameBits(n[3], want.year))
        << power << " W, " << hours << " h, " << price;
    EXPECT_TRUE(n[2] == Ext(hours * 31LL) && n[4] == Ext(hours * 365LL));
  }
}

}  // namespace
}  // namespace voltessa
