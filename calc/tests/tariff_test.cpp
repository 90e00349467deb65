// The tariff model: exact numbers, hand-worked bills, and random tariffs
// against the slow reference.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tariff_reference.h"
#include "voltessa/tariff.h"

namespace voltessa {
namespace {

Exact D(std::string_view text) { return *Exact::FromDecimal(text, u'.'); }

std::vector<Exact> Ds(std::initializer_list<std::string_view> texts) {
  std::vector<Exact> out;
  for (auto t : texts) out.push_back(D(t));
  return out;
}

TEST(Exact, WritesRoundedHalfUpAndReadsOnlyPlainDecimals) {
  struct Case { Exact value; int decimals; std::string text; };
  const Case cases[] = {
      {D("0.125"), 2, "0.13"},      {D("0.124999"), 2, "0.12"},  {D("0.005"), 2, "0.01"},
      {D("0.004999"), 2, "0.00"},   {Exact(0) - D("0.125"), 2, "-0.13"},
      {Exact(0) - D("0.001"), 2, "0.00"}, {D("2.5"), 0, "3"},   {Exact::Ratio(2, 3), 3, "0.667"},
      {D("165.565"), 2, "165.57"},  {D("1986.78"), 2, "1986.78"}, {Exact(5), 2, "5.00"}};
  for (const auto& c : cases) EXPECT_EQ(c.value.ToFixed(c.decimals, u'.'), c.text) << c.text;
  EXPECT_EQ(D("0.125").ToFixed(2, u','), "0,13");
  EXPECT_EQ(D("182.50").ToShort(2, u'.'), "182.5");
  EXPECT_EQ(D("2760").ToShort(2, u'.'), "2760");
  EXPECT_EQ(Exact::Ratio(365, 12).ToShort(2, u'.'), "30.42");
  EXPECT_EQ(D("0.4883"), Exact::Ratio(4883, 10000));
  EXPECT_EQ(D(".5"), Exact::Ratio(1, 2));
  for (std::string_view bad : {"", ".", "1e3", "-1", "+1", " 1", "1 ", "1.2.3", "1,5", "0x10"}) {
    EXPECT_FALSE(Exact::FromDecimal(bad, u'.')) << bad;
  }
  EXPECT_EQ(*Exact::FromDecimal(u"1,5", u','), Exact::Ratio(3, 2));
}

Tariff ZhejiangPeakValley() {
  Tariff t;
  t.bounds = Ds({"2760", "4800"});
  t.periods = {"峰", "谷"};
  t.prices = {Ds({"0.568", "0.288"}), Ds({"0.618", "0.338"}), Ds({"0.868", "0.588"})};
  return t;
}

ApplianceBill Cost(const Tariff& t, std::vector<Exact> use, long watts, std::vector<Exact> hours,
                   int month = 0) {
  auto result = CostOfAppliance(t, {std::move(use)}, {Exact(watts), std::move(hours)}, month);
  if (auto* fault = std::get_if<std::string>(&result)) ADD_FAILURE() << *fault;
  return std::get<ApplianceBill>(result);
}

// The 2600 度 household and the 1500 W air conditioner, 4 h peak and 2 h
// valley: 2190 + 1095 = 3285 度 a year, of which 160 fill tier 1, 2040 go
// to tier 2 and 1085 to tier 3; 2190 × 0.568 + 1095 × 0.288 = 1559.28 at
// tier-1 prices, + 2040 × 0.05 + 1085 × 0.30 = 427.5: 1986.78 元.
TEST(TariffBills, ZhejiangAirConditionerCrossesIntoTierThree) {
  const ApplianceBill bill = Cost(ZhejiangPeakValley(), Ds({"2600"}), 1500, Ds({"4", "2"}));
  EXPECT_EQ(bill.day_kwh, Exact(9));
  EXPECT_EQ(bill.year.kwh, Exact(3285));
  EXPECT_EQ(bill.year.tier_kwh, Ds({"160", "2040", "1085"}));
  EXPECT_EQ(bill.year.cost, D("1986.78"));
  EXPECT_EQ(bill.month.kwh, D("273.75"));
  EXPECT_EQ(bill.month.cost, D("165.565"));  // shown 165.57: half up
  const auto lines = ApplianceBillLines(ZhejiangPeakValley(), bill, u'.');
  EXPECT_EQ(lines[4], "每年多付电费：1986.78元 (第一档160度，第二档2040度，第三档1085度)");
  EXPECT_EQ(lines[3].substr(0, lines[3].find(" (")), "每月多付电费：165.57元");
  // The household's own split does not change it: every tier adds the
  // same to both periods.
  EXPECT_EQ(Cost(ZhejiangPeakValley(), Ds({"100", "2500"}), 1500, Ds({"4", "2"})).year.cost,
            D("1986.78"));
}

// Without periods: 160 × 0.538 + 2040 × 0.588 + 1085 × 0.838 = 2194.83.
TEST(TariffBills, ZhejiangFlat) {
  Tariff t;
  t.bounds = Ds({"2760", "4800"});
  t.prices = {Ds({"0.538"}), Ds({"0.588"}), Ds({"0.838"})};
  EXPECT_EQ(Cost(t, Ds({"2600"}), 1500, Ds({"6"})).year.cost, D("2194.83"));
}

// Monthly tiers: 200 度 a month and 2 kW·h a day for 365/12 days =
// 60 + 5/6 度: 40 to fill tier 1 at 0.4883, 20 + 5/6 at 0.5383:
// 19.532 + 11.2145833… = 30.7465833… a month, 368.959 a year.
TEST(TariffBills, BeijingMonthlyTiersCrossTheFirstBound) {
  Tariff t;
  t.span = TierSpan::kMonth;
  t.bounds = Ds({"240", "400"});
  t.prices = {Ds({"0.4883"}), Ds({"0.5383"}), Ds({"0.7883"})};
  const ApplianceBill bill = Cost(t, Ds({"200"}), 1000, Ds({"2"}));
  EXPECT_EQ(bill.month.cost, Exact::Ratio(368959, 12000));
  EXPECT_EQ(bill.month.tier_kwh[0], Exact(40));
  EXPECT_EQ(bill.month.tier_kwh[1], Exact::Ratio(125, 6));
  EXPECT_EQ(bill.year.cost, D("368.959"));
  EXPECT_EQ(bill.month.cost.ToFixed(2, u'.'), "30.75");
}

// A tier year from 1 December: 3000 度 a year (250 a month) and 1000 W for
// 3 h a day (91.25 a month). By October ten months have passed: with the
// appliance 3412.5 度, without 2500; October adds 341.25, all above the
// 3120 bound (× 0.667 = 227.61375), against the household's 250 at 0.617
// (154.25): 73.36375. From 1 January, October starts at 3071.25: 48.75
// at 0.617 and 292.5 at 0.667 (225.17625), less 154.25: 70.92625. July,
// either way, stays in tier 1: 91.25 × 0.617 = 56.30125.
TEST(TariffBills, TierYearFromDecemberMeetsTierTwoSooner) {
  Tariff t;
  t.bounds = Ds({"3120", "4800"});
  t.prices = {Ds({"0.617"}), Ds({"0.667"}), Ds({"0.917"})};
  t.start_month = 12;
  const ApplianceBill october = Cost(t, Ds({"3000"}), 1000, Ds({"3"}), 10);
  EXPECT_EQ(october.month.cost, D("73.36375"));
  EXPECT_EQ(october.month.tier_kwh, (std::vector<Exact>{Exact(-250), D("341.25"), Exact()}));
  EXPECT_EQ(october.month.tier_kwh[0], Exact(-250));  // the household's own 250 move up
  EXPECT_EQ(Cost(t, Ds({"3000"}), 1000, Ds({"3"}), 7).month.cost, D("56.30125"));
  t.start_month = 1;
  EXPECT_EQ(Cost(t, Ds({"3000"}), 1000, Ds({"3"}), 10).month.cost, D("70.92625"));
}

// Shanghai's published tier 2 and 3 (0.677/0.337, 0.977/0.487 over
// 0.617/0.307) add more at peak than at valley, so the household's split
// counts. 2500 peak + 1000 valley: 3120 × 3.699/7 + 380 × 4.059/7 =
// 1869.04285…; with 2190 + 1095 more, 6785 度 (4690 peak, 2095 valley):
// (3120 × 3536.895 + 1680 × 3881.145 + 1985 × 5602.395) / 6785 =
// 4226.4101…; the difference 4478525601/1899800 = 2357.3669 元.
TEST(TariffBills, ShanghaiTimeOfUseAcrossTiersNeedsTheSplit) {
  Tariff t;
  t.bounds = Ds({"3120", "4800"});
  t.periods = {"峰", "谷"};
  t.prices = {Ds({"0.617", "0.307"}), Ds({"0.677", "0.337"}), Ds({"0.977", "0.487"})};
  EXPECT_TRUE(SplitMatters(t));
  EXPECT_FALSE(SplitMatters(ZhejiangPeakValley()));
  EXPECT_EQ(SpanBill(t, Ds({"2500", "1000"})), Exact::Ratio(130833, 70));
  const ApplianceBill bill = Cost(t, Ds({"2500", "1000"}), 1500, Ds({"4", "2"}));
  EXPECT_EQ(bill.year.cost, Exact::Ratio(4478525601, 1899800));
  EXPECT_EQ(bill.year.cost.ToFixed(2, u'.'), "2357.37");
  EXPECT_EQ(bill.year.tier_kwh, Ds({"0", "1300", "1985"}));
  const auto total_only = CostOfAppliance(t, {Ds({"3500"})}, {Exact(1500), Ds({"4", "2"})});
  ASSERT_TRUE(std::holds_alternative<std::string>(total_only));
  EXPECT_NE(std::get<std::string>(total_only).find("for each of its 2 periods"), std::string::npos);
}

TEST(TariffBills, FaultsComeBackAsMessages) {
  Tariff t = ZhejiangPeakValley();
  struct Case { std::vector<Exact> use, hours; int month; std::string fault; };
  const Case cases[] = {
      {Ds({"1", "2", "3"}), Ds({"4", "2"}), 0, "the household's use has 3 figures, the tariff has 2 periods"},
      {Ds({"2600"}), Ds({"6"}), 0, "the hours have 1 figures, the tariff has 2 periods"},
      {Ds({"2600"}), Ds({"20", "4.5"}), 0, "a day has no more than 24 hours"},
      {Ds({"2600"}), Ds({"4", "2"}), 13, "a month is 1 to 12"}};
  for (const auto& c : cases) {
    const auto result = CostOfAppliance(t, {c.use}, {Exact(1500), c.hours}, c.month);
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.fault;
    EXPECT_EQ(std::get<std::string>(result), c.fault);
  }
  EXPECT_TRUE(std::holds_alternative<ApplianceBill>(
      CostOfAppliance(t, {Ds({"2600"})}, {Exact(1500), Ds({"20", "4"})})));
  t.bounds = Ds({"4800", "2760"});
  EXPECT_EQ(TariffFault(t), "the tier bounds must rise from above 0: bound 2 is 2760");
  t.bounds = Ds({"2760", "2760"});  // an empty tier
  EXPECT_EQ(TariffFault(t), "the tier bounds must rise from above 0: bound 2 is 2760");
  t.bounds = Ds({"0", "2760"});
  EXPECT_EQ(TariffFault(t), "the tier bounds must rise from above 0: bound 1 is 0");
  t.bounds = Ds({"2760"});
  EXPECT_EQ(TariffFault(t), "1 bounds make 2 tiers, but there are prices for 3");
}

// Random tariffs, households and appliances against the reference; and
// the twelve calendar months add up to the year.
TEST(TariffBills, RandomTariffsAgreeWithTheSlowReference) {
  std::mt19937_64 random(29);
  auto pick = [&](long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(random); };
  auto decimal = [&](long whole_max, int places) {
    std::string text = std::to_string(pick(0, whole_max));
    if (places) {
      std::string frac = std::to_string(pick(0, 999999)).substr(0, static_cast<std::size_t>(places));
      text += "." + frac;
    }
    return text;
  };
  auto same = [](const Exact& x, mpq_class q) {
    q.canonicalize();
    return x.ToRatioText() == q.get_str();
  };
  for (int round = 0; round < 300; ++round) {
    Tariff t;
    testing::RefTariff r;
    t.span = pick(0, 1) ? TierSpan::kYear : TierSpan::kMonth;
    r.yearly = t.span == TierSpan::kYear;
    t.start_month = r.yearly ? static_cast<int>(pick(1, 12)) : 1;
    r.start_month = t.start_month;
    const long periods = std::vector<long>{0, 2, 3, 4}[static_cast<std::size_t>(pick(0, 3))];
    for (long p = 0; p < periods; ++p) t.periods.push_back("p" + std::to_string(p));
    long bound = 0;
    const long tiers = pick(1, 4);
    for (long i = 1; i < tiers; ++i) {
      bound += pick(1, r.yearly ? 3000 : 300);
      const std::string text = std::to_string(bound) + (pick(0, 3) ? "" : ".5");
      t.bounds.push_back(D(text));
      r.bounds.push_back(testing::RefDecimal(text));
    }
    for (long i = 0; i < tiers; ++i) {
      t.prices.emplace_back();
      r.prices.emplace_back();
      for (std::size_t p = 0; p < PriceColumns(t); ++p) {
        const std::string text = decimal(2, static_cast<int>(pick(0, 6)));
        t.prices.back().push_back(D(text));
        r.prices.back().push_back(testing::RefDecimal(text));
      }
    }
    ASSERT_EQ(TariffFault(t), "");
    Household h;
    std::vector<mpq_class> use, hours;
    Appliance a{Exact(pick(0, 5000)), {}};
    long hours_left = 48;  // half hours
    for (std::size_t p = 0; p < PriceColumns(t); ++p) {
      const std::string text = decimal(r.yearly ? 4000 : 400, static_cast<int>(pick(0, 2)));
      h.use.push_back(D(text));
      use.push_back(testing::RefDecimal(text));
      const long half_hours = pick(0, hours_left);
      hours_left -= half_hours;
      a.hours.push_back(Exact::Ratio(half_hours, 2));
      hours.push_back(mpq_class(half_hours, 2));
      hours.back().canonicalize();
    }
    const mpq_class kw = mpq_class(a.watts.ToRatioText()) / 1000;
    const int month = static_cast<int>(pick(0, 12));
    const auto result = CostOfAppliance(t, h, a, month);
    ASSERT_TRUE(std::holds_alternative<ApplianceBill>(result)) << std::get<std::string>(result);
    const ApplianceBill& bill = std::get<ApplianceBill>(result);
    const auto [ref_month, ref_year] = testing::RefAppliance(r, use, kw, hours, month);
    for (const auto& [got, want] : {std::pair{&bill.month, &ref_month}, std::pair{&bill.year, &ref_year}}) {
      EXPECT_TRUE(same(got->kwh, want->kwh)) << round;
      EXPECT_TRUE(same(got->cost, want->cost)) << round << ": " << got->cost.ToRatioText()
                                               << " != " << want->cost.get_str();
      ASSERT_EQ(got->tier_kwh.size(), want->tiers.size());
      for (std::size_t i = 0; i < want->tiers.size(); ++i) {
        EXPECT_TRUE(same(got->tier_kwh[i], want->tiers[i]))
            << round << ": " << got->tier_kwh[i].ToRatioText() << " != " << want->tiers[i].get_str();
      }
    }
    if (r.yearly) {
      Exact months;
      for (int m = 1; m <= 12; ++m) months += std::get<ApplianceBill>(CostOfAppliance(t, h, a, m)).month.cost;
      EXPECT_EQ(months, bill.year.cost) << round;
    }
  }
}

}  // namespace
}  // namespace voltessa

#include "voltessa/tariff_answer.h"

namespace voltessa {
namespace {

// The page's question from typed texts: the first page's fields by their
// own rules, the periods' hours adding up to them.
TEST(TariffAnswers, PageQuestionsFromTypedTexts) {
  constexpr std::string_view kFile =
      "name = \"z\"\nsource = \"s\"\ndate = \"d\"\nspan = \"year\"\nbounds = [2760, 4800]\n"
      "periods = [\"峰\", \"谷\"]\nprices = [[0.568, 0.288], [0.618, 0.338], [0.868, 0.588]]\n";
  struct Case { std::u16string power, hours, split, use; TariffAnswer::Kind kind; std::string text; };
  const Case cases[] = {
      {u"  1500", u"6", u"4/2", u"2600", TariffAnswer::kLines,
       "每年多付电费：1986.78元 (第一档160度，第二档2040度，第三档1085度)"},
      {u"1500", u"6", u"4/1", u"2600", TariffAnswer::kError, "各时段小时数合计5，与第一页的每日使用时数6不符."},
      {u"1500", u"6", u"4/2.5", u"2600", TariffAnswer::kError, "各时段小时数合计6.5，与第一页的每日使用时数6不符."},
      {u"1.5", u"6", u"4/2", u"2600", TariffAnswer::kError, "'1.5' is not a valid integer value."},
      {u"1500", u"6 ", u"4/2", u"2600", TariffAnswer::kError, "'6 ' is not a valid integer value."},
      {u"", u"6", u"4/2", u"2600", TariffAnswer::kEmpty, "输入格式有误."},
      {u"1500", u"6", u"", u"2600", TariffAnswer::kEmpty, "输入格式有误."},
      {u"1500", u"6", u"6", u"2600", TariffAnswer::kError, "the hours have 1 figures, the tariff has 2 periods."},
  };
  for (const Case& c : cases) {
    const TariffAnswer a = AnswerTariffPage(kFile, "t", c.power, c.hours, c.split, c.use, 0, u'.');
    EXPECT_EQ(a.kind, c.kind) << c.text;
    ASSERT_FALSE(a.texts.empty());
    EXPECT_EQ(a.kind == TariffAnswer::kLines ? a.texts[4] : a.texts[0], c.text);
  }
  const TariffAnswer bad = AnswerTariffPage("span = 1\n", "电价方案", u"1", u"1", u"", u"1", 0, u'.');
  EXPECT_EQ(bad.texts[0], "电价方案: no 'name'");  // MessageWithFullStop's rule
}

}  // namespace
}  // namespace voltessa
