// A slow, plain reference for the tariff model, in GMP's C++ rationals:
// walks the 度 up through the tiers one tier at a time, prices each tier's
// 度 period by period, and follows a calendar month through the tier year
// by bills of the months so far. Shares no code with the model.
#pragma once

#include <gmpxx.h>

#include <string>
#include <vector>

namespace voltessa::testing {

struct RefTariff {
  bool yearly = true;
  int start_month = 1;
  std::vector<mpq_class> bounds;
  std::vector<std::vector<mpq_class>> prices;  // [tier][period]
};

struct RefExtra {
  mpq_class kwh, cost;
  std::vector<mpq_class> tiers;
};

inline mpq_class RefDecimal(const std::string& text) {  // "12.345"
  const auto dot = text.find('.');
  if (dot == std::string::npos) return mpq_class(mpz_class(text, 10));
  const std::string digits = text.substr(0, dot) + text.substr(dot + 1);
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, text.size() - dot - 1);
  mpq_class q(mpz_class(digits, 10), scale);
  q.canonicalize();
  return q;
}

// The 度 of each tier, walking up from 0.
inline std::vector<mpq_class> RefTiers(const RefTariff& t, mpq_class left) {
  std::vector<mpq_class> out;
  mpq_class floor = 0;
  for (std::size_t tier = 0; tier < t.prices.size(); ++tier) {
    mpq_class take = left;
    if (tier < t.bounds.size() && t.bounds[tier] - floor < take) take = t.bounds[tier] - floor;
    out.push_back(take);
    left -= take;
    if (tier < t.bounds.size()) floor = t.bounds[tier];
  }
  return out;
}

inline mpq_class RefBill(const RefTariff& t, const std::vector<mpq_class>& use) {
  mpq_class total = 0;
  for (const auto& u : use) total += u;
  if (total == 0) return 0;
  const auto tiers = RefTiers(t, total);
  mpq_class bill = 0;
  for (std::size_t p = 0; p < use.size(); ++p) {
    const mpq_class share = use[p] / total;
    for (std::size_t tier = 0; tier < tiers.size(); ++tier) bill += tiers[tier] * share * t.prices[tier][p];
  }
  return bill;
}

// Bills and tiers of the uses `with` and `without`, scaled by a and b:
// (with·b − with·a) − (without·b − without·a).
inline RefExtra RefDelta(const RefTariff& t, const std::vector<mpq_class>& without,
                         const std::vector<mpq_class>& with, const mpq_class& a, const mpq_class& b) {
  auto scale = [](std::vector<mpq_class> v, const mpq_class& f) {
    for (auto& x : v) x *= f;
    return v;
  };
  auto total = [](const std::vector<mpq_class>& v) {
    mpq_class s = 0;
    for (const auto& x : v) s += x;
    return s;
  };
  RefExtra e;
  e.kwh = (total(with) - total(without)) * (b - a);
  e.cost = RefBill(t, scale(with, b)) - RefBill(t, scale(with, a)) -
           (RefBill(t, scale(without, b)) - RefBill(t, scale(without, a)));
  const auto w1 = RefTiers(t, total(with) * b), w0 = RefTiers(t, total(with) * a);
  const auto h1 = RefTiers(t, total(without) * b), h0 = RefTiers(t, total(without) * a);
  for (std::size_t i = 0; i < w1.size(); ++i) e.tiers.push_back(w1[i] - w0[i] - (h1[i] - h0[i]));
  return e;
}

// The month's and the year's extra: `use` per span and period, `kw` the
// appliance's kilowatts, `hours` a day per period; month 0 the average.
inline std::pair<RefExtra, RefExtra> RefAppliance(const RefTariff& t, const std::vector<mpq_class>& use,
                                                  const mpq_class& kw,
                                                  const std::vector<mpq_class>& hours, int month) {
  const mpq_class days = t.yearly ? mpq_class(365) : mpq_class(365, 12);
  std::vector<mpq_class> with = use;
  for (std::size_t p = 0; p < use.size(); ++p) with[p] += kw * hours[p] * days;
  const RefExtra span = RefDelta(t, use, with, 0, 1);
  auto part = [](RefExtra e, const mpq_class& f) {
    e.kwh *= f;
    e.cost *= f;
    for (auto& x : e.tiers) x *= f;
    return e;
  };
  if (!t.yearly) return {span, part(span, 12)};
  if (month == 0) return {part(span, mpq_class(1, 12)), span};
  int before = 0;  // months of the tier year before this one
  for (int m = t.start_month; m != month; m = m % 12 + 1) ++before;
  return {RefDelta(t, use, with, mpq_class(before, 12), mpq_class(before + 1, 12)), span};
}

}  // namespace voltessa::testing
