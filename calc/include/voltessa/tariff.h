// What an appliance adds to a household's bill under tiered (阶梯) and
// time-of-use (峰谷) residential prices, exactly.
//
// A tariff bills the 度 (kWh) of a tier span, a month or a year, in tiers:
// tier 1 up to bounds[0], tier 2 up to bounds[1], ..., the last without
// end. With time-of-use periods (2 to 4: 尖峰/峰/平/谷), each tier has a
// price per period, and the 度 of a tier are shared among the periods as
// the span's whole use is: bill = Σ_tier 度_in_tier × Σ_period (use_period /
// use) × price[tier][period]. Where every tier adds the same to every
// period's price (Zhejiang's +0.05 and +0.30), that is the same as pricing
// each period's 度 at its tier-1 price plus each tier's surcharge on the
// 度 above its bound, and the household's own split does not matter.
//
// The appliance's extra cost is the bill with it minus the bill without
// it. Months are calendar months averaged over the year, 365/12 days; a
// year has 365 days. Everything is exact; only the written forms round
// (元 to 分 and 度 to 0.01, halves up).
//
// For a Zhejiang household using 2600 度 a year and a 1500 W air
// conditioner, 4 hours a day at peak and 2 at valley (prices 0.568/0.288,
// tier 2 +0.05, tier 3 +0.30, bounds 2760 and 4800 a year):
//   the appliance's year: 3285 度 (2190 peak, 1095 valley)
//   its 度 by tier: 160 in tier 1, 2040 in tier 2, 1085 in tier 3
//   extra cost: 2190 × 0.568 + 1095 × 0.288 + 2040 × 0.05 + 1085 × 0.30
//             = 1243.92 + 315.36 + 102 + 325.5 = 1986.78 元
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "voltessa/exact.h"

namespace voltessa {

enum class TierSpan { kMonth, kYear };

struct Tariff {
  // UTF-8 texts from the tariff's file, shown beside the figures.
  std::string name, source, date, note;
  TierSpan span = TierSpan::kYear;
  int start_month = 1;  // a yearly span's first calendar month, 1-12
  std::vector<Exact> bounds;                // 度 per span, rising, one fewer than the tiers
  std::vector<std::string> periods;         // the time-of-use periods' names; none: one price
  std::vector<std::string> period_hours;    // when each period runs (shown only); may be empty
  std::vector<std::vector<Exact>> prices;   // 元 per 度: prices[tier][period]
};

// The number of price columns: the periods, or 1 without them.
std::size_t PriceColumns(const Tariff& tariff);
// Empty when the tariff is usable, otherwise what is wrong with it.
std::string TariffFault(const Tariff& tariff);
// Whether an appliance's extra cost depends on how the household's own
// use splits over the periods (some tier adds more to one period's price
// than to another's).
bool SplitMatters(const Tariff& tariff);

// The household's usual use in one span, in 度: one figure per period, or
// only the total where the split does not matter.
struct Household {
  std::vector<Exact> use;
};

// Power in watts and hours a day in each period (one figure without
// periods), the same every day of the year.
struct Appliance {
  Exact watts;
  std::vector<Exact> hours;
};

struct ExtraCost {
  Exact kwh;                    // the appliance's 度
  Exact cost;                   // 元: the bill with it minus the bill without
  std::vector<Exact> tier_kwh;  // how many of those 度 are billed in each tier
};

struct ApplianceBill {
  Exact day_kwh;
  int calendar_month = 0;  // 0: `month` is the average month
  ExtraCost month;         // 365/12 days
  ExtraCost year;          // 365 days
};

inline const Exact kYearDays = Exact(365);
inline const Exact kMonthDays = Exact::Ratio(365, 12);

// The bill of one span for the 度 used in each period (one figure per
// price column).
Exact SpanBill(const Tariff& tariff, const std::vector<Exact>& use);

// The appliance's 度 and extra cost. calendar_month 0 gives the average
// month: under monthly tiers every month, under yearly tiers a twelfth of
// the year. 1-12 gives that month's own bill under yearly tiers, the
// household's use spread evenly over the tier year from start_month, so
// that a later month meets the higher tiers sooner. A fault (a usage or
// hours list of the wrong length, more than 24 hours, a total use where
// the split matters) comes back as its message.
std::variant<ApplianceBill, std::string> CostOfAppliance(const Tariff& tariff,
                                                          const Household& household,
                                                          const Appliance& appliance,
                                                          int calendar_month = 0);

// The figures as the window, the web page and voltessa-calc show them,
// one UTF-8 line each, numbers written with `separator`.
std::vector<std::string> ApplianceBillLines(const Tariff& tariff, const ApplianceBill& bill,
                                            char16_t separator);

}  // namespace voltessa
