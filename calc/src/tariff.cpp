// The tariff model: one span's bill, and the appliance's extra cost as the
// difference of two bills.
#include "voltessa/tariff.h"

#include <numeric>
#include <utility>

namespace voltessa {
namespace {

Exact Sum(const std::vector<Exact>& values) {
  return std::accumulate(values.begin(), values.end(), Exact());
}

std::vector<Exact> Scaled(const std::vector<Exact>& values, const Exact& factor) {
  std::vector<Exact> out;
  for (const Exact& v : values) out.push_back(v * factor);
  return out;
}

std::vector<Exact> Added(const std::vector<Exact>& a, const std::vector<Exact>& b) {
  std::vector<Exact> out;
  for (std::size_t i = 0; i < a.size(); ++i) out.push_back(a[i] + b[i]);
  return out;
}

// The 度 of a span's total that fall in each tier.
std::vector<Exact> TierKwh(const Tariff& tariff, const Exact& total) {
  std::vector<Exact> out;
  Exact lower;
  for (std::size_t tier = 0; tier < tariff.prices.size(); ++tier) {
    const Exact upper = tier < tariff.bounds.size() ? Min(total, tariff.bounds[tier]) : total;
    out.push_back(Max(upper - lower, Exact()));
    if (tier < tariff.bounds.size()) lower = tariff.bounds[tier];
  }
  return out;
}

std::vector<Exact> Difference(const std::vector<Exact>& a, const std::vector<Exact>& b) {
  std::vector<Exact> out;
  for (std::size_t i = 0; i < a.size(); ++i) out.push_back(a[i] - b[i]);
  return out;
}

// What the span's use `before` costs to grow to `after`, and the 度 of
// that growth in each tier.
struct Growth {
  Exact cost;
  std::vector<Exact> tier_kwh;
};
Growth Grow(const Tariff& tariff, const std::vector<Exact>& before, const std::vector<Exact>& after) {
  return {SpanBill(tariff, after) - SpanBill(tariff, before),
          Difference(TierKwh(tariff, Sum(after)), TierKwh(tariff, Sum(before)))};
}

// Of the span's uses `with` and `without` the appliance, from the
// fraction `from` of them to `to`: the appliance's share of the growth.
ExtraCost Extra(const Tariff& tariff, const std::vector<Exact>& without,
                const std::vector<Exact>& with, const Exact& from, const Exact& to) {
  const Growth a = Grow(tariff, Scaled(with, from), Scaled(with, to));
  const Growth h = Grow(tariff, Scaled(without, from), Scaled(without, to));
  return {(Sum(with) - Sum(without)) * (to - from), a.cost - h.cost,
          Difference(a.tier_kwh, h.tier_kwh)};
}

ExtraCost Times(const ExtraCost& x, const Exact& factor) {
  return {x.kwh * factor, x.cost * factor, Scaled(x.tier_kwh, factor)};
}

}  // namespace

std::size_t PriceColumns(const Tariff& tariff) {
  return tariff.periods.empty() ? 1 : tariff.periods.size();
}

std::string TariffFault(const Tariff& tariff) {
  const std::size_t periods = tariff.periods.size();
  if (periods == 1 || periods > 4) {
    return "a tariff has 2 to 4 time-of-use periods or none, not " + std::to_string(periods);
  }
  if (!tariff.period_hours.empty() && tariff.period_hours.size() != periods) {
    return "the periods' hours name " + std::to_string(tariff.period_hours.size()) +
           " periods, the tariff has " + std::to_string(periods);
  }
  if (tariff.start_month < 1 || tariff.start_month > 12) {
    return "the tier year's first month must be 1 to 12, not " + std::to_string(tariff.start_month);
  }
  if (tariff.prices.size() != tariff.bounds.size() + 1) {
    return std::to_string(tariff.bounds.size()) + " bounds make " +
           std::to_string(tariff.bounds.size() + 1) + " tiers, but there are prices for " +
           std::to_string(tariff.prices.size());
  }
  for (std::size_t i = 0; i < tariff.bounds.size(); ++i) {
    if (tariff.bounds[i] <= (i ? tariff.bounds[i - 1] : Exact())) {
      return "the tier bounds must rise from above 0: bound " + std::to_string(i + 1) +
             " is " + tariff.bounds[i].ToShort(6, u'.');
    }
  }
  for (std::size_t tier = 0; tier < tariff.prices.size(); ++tier) {
    if (tariff.prices[tier].size() != PriceColumns(tariff)) {
      return "tier " + std::to_string(tier + 1) + " has " +
             std::to_string(tariff.prices[tier].size()) + " prices, one for each of " +
             std::to_string(PriceColumns(tariff)) + (periods ? " periods" : " tier") +
             " expected";
    }
    for (const Exact& price : tariff.prices[tier]) {
      if (price.Sign() < 0) return "tier " + std::to_string(tier + 1) + " has a negative price";
    }
  }
  return {};
}

bool SplitMatters(const Tariff& tariff) {
  for (const auto& row : tariff.prices) {
    for (std::size_t p = 1; p < row.size(); ++p) {
      if (row[p] - row[0] != tariff.prices[0][p] - tariff.prices[0][0]) return true;
    }
  }
  return false;
}

Exact SpanBill(const Tariff& tariff, const std::vector<Exact>& use) {
  const Exact total = Sum(use);
  if (total.Sign() == 0) return {};
  const std::vector<Exact> in_tier = TierKwh(tariff, total);
  Exact bill;
  for (std::size_t tier = 0; tier < in_tier.size(); ++tier) {
    Exact weighted;  // Σ use_period × price, divided by the total below
    for (std::size_t p = 0; p < use.size(); ++p) weighted += use[p] * tariff.prices[tier][p];
    bill += in_tier[tier] * weighted / total;
  }
  return bill;
}

std::variant<ApplianceBill, std::string> CostOfAppliance(const Tariff& tariff,
                                                          const Household& household,
                                                          const Appliance& appliance,
                                                          int calendar_month) {
  if (std::string fault = TariffFault(tariff); !fault.empty()) return fault;
  const std::size_t columns = PriceColumns(tariff);
  std::vector<Exact> use = household.use;
  if (use.size() == 1 && columns > 1 && !SplitMatters(tariff)) use.resize(columns);
  if (use.size() != columns) {
    return columns > 1 && use.size() == 1
               ? std::string("this tariff's tiers add different amounts to the periods' prices, "
                             "so the household's use is needed for each of its ") +
                     std::to_string(columns) + " periods"
               : "the household's use has " + std::to_string(use.size()) +
                     " figures, the tariff has " + std::to_string(columns) +
                     (columns > 1 ? " periods" : " price");
  }
  if (appliance.hours.size() != columns) {
    return "the hours have " + std::to_string(appliance.hours.size()) + " figures, the tariff has " +
           std::to_string(columns) + (columns > 1 ? " periods" : " price");
  }
  if (Sum(appliance.hours) > Exact(24)) return std::string("a day has no more than 24 hours");
  if (calendar_month < 0 || calendar_month > 12) return std::string("a month is 1 to 12");
  for (const Exact& x : use) {
    if (x.Sign() < 0) return std::string("the household's use cannot be negative");
  }

  // 度 a day in each period: kW × hours.
  const std::vector<Exact> day = Scaled(appliance.hours, appliance.watts / Exact(1000));
  ApplianceBill bill;
  bill.day_kwh = Sum(day);
  bill.calendar_month = calendar_month;
  const Exact& span_days = tariff.span == TierSpan::kYear ? kYearDays : kMonthDays;
  const std::vector<Exact> with = Added(use, Scaled(day, span_days));
  const ExtraCost span = Extra(tariff, use, with, Exact(), Exact(1));
  if (tariff.span == TierSpan::kMonth) {
    bill.month = span;
    bill.year = Times(span, Exact(12));
  } else if (calendar_month == 0) {
    bill.month = Times(span, Exact::Ratio(1, 12));
    bill.year = span;
  } else {
    const long k = (calendar_month - tariff.start_month + 12) % 12;  // months before it
    bill.month = Extra(tariff, use, with, Exact::Ratio(k, 12), Exact::Ratio(k + 1, 12));
    bill.year = span;
  }
  return bill;
}

}  // namespace voltessa
