// The cost calculation redone step by step in exact rational arithmetic,
// each step rounded explicitly to extended (64-bit significand) or to
// double (53 bits) as the calculation describes it:
//
//   kilowatts = double(extended(power / 1000))
//   price     = double(extended(digits / 10^fraction digits))
//   daily     = double(extended(extended(kilowatts × price) × hours))
//   month     = extended(daily × 31), year = extended(daily × 365)
//
// Nothing here uses the core's arithmetic: Extended only carries the bits
// of a rounded result (see exact_reference.h). The model can also take
// one of the wrong orders or widths, so that a test can show that a case
// tells the right calculation from each of them.
#pragma once

#include <gmpxx.h>

#include <array>
#include <cstdint>
#include <string>

#include "exact_reference.h"
#include "voltessa/extended.h"

namespace voltessa::model {

enum class Steps {
  kAsBuilt,               // the order and widths above
  kPriceTimesHoursFirst,  // kilowatts × (price × hours)
  kPriceKeptExtended,     // the price not rounded to double
  kFirstProductToDouble,  // kilowatts × price rounded to double
};

inline mpq_class ToExtended(const mpq_class& q) {
  return reference::Exact(reference::RoundToExtended(q));
}
inline mpq_class ToDouble(const mpq_class& q) { return mpq_class(reference::RoundToDouble(q)); }

// A price written as plain decimal digits with at most one ".", such as
// "0.5288": its exact value.
inline mpq_class ExactDecimal(const std::string& text) {
  const std::size_t dot = text.find('.');
  if (dot == std::string::npos) return mpq_class(mpz_class(text, 10));
  const std::string digits = text.substr(0, dot) + text.substr(dot + 1);
  return mpq_class(mpz_class(digits.empty() ? "0" : digits, 10)) *
         reference::PowerOfTen(-static_cast<long>(text.size() - dot - 1));
}

struct Figures {
  Extended daily, month, year;  // month's and year's hours are exact integers
};

// For household inputs: a price of at most nineteen digits, whose digits
// the reading takes exactly, and results far inside both formats' range.
inline Figures Calculate(std::int32_t power, std::int32_t hours, const std::string& price_text,
                         Steps steps = Steps::kAsBuilt) {
  const mpq_class kilowatts = ToDouble(ToExtended(mpq_class(power, 1000)));
  const mpq_class price_extended = ToExtended(ExactDecimal(price_text));
  const mpq_class price =
      steps == Steps::kPriceKeptExtended ? price_extended : ToDouble(price_extended);
  const mpq_class h(hours);
  mpq_class product;
  switch (steps) {
    case Steps::kPriceTimesHoursFirst:
      product = ToExtended(kilowatts * ToExtended(price * h));
      break;
    case Steps::kFirstProductToDouble:
      product = ToExtended(ToDouble(kilowatts * price) * h);
      break;
    default:
      product = ToExtended(ToExtended(kilowatts * price) * h);
  }
  const mpq_class daily = ToDouble(product);
  return {reference::RoundToExtended(daily), reference::RoundToExtended(daily * 31),
          reference::RoundToExtended(daily * 365)};
}

// Ten significant digits as the lines show them, for a positive amount
// written in fixed notation (decimal exponent -3 to 10): first rounded
// exactly to 18 digits, ties to even, then by the eleventh digit alone,
// 5 or more rounding up; trailing zeros dropped. Anything else gives "?",
// which no line contains.
inline std::string AmountText(Extended x) {
  if (x.IsNegative() || x.IsZero() || !x.IsFinite()) return "?";
  int e = 0;
  std::string d = reference::Digits18(x, e);
  d.resize(11);
  const bool up = d[10] >= '5';
  d.resize(10);
  if (up) {
    int i = 9;
    for (; i >= 0 && d[i] == '9'; --i) d[i] = '0';
    if (i < 0) {
      d.insert(d.begin(), '1');
      d.pop_back();
      ++e;
    } else {
      ++d[i];
    }
  }
  while (d.size() > 1 && d.back() == '0') d.pop_back();
  if (e > 10 || e < -3) return "?";
  if (e <= 0) return "0." + std::string(static_cast<std::size_t>(-e), '0') + d;
  const auto whole = static_cast<std::size_t>(e);
  if (d.size() <= whole) return d + std::string(whole - d.size(), '0');
  return d.substr(0, whole) + "." + d.substr(whole);
}

// The three amounts' texts: daily, month, year.
inline std::array<std::string, 3> AmountTexts(const Figures& f) {
  return {AmountText(f.daily), AmountText(f.month), AmountText(f.year)};
}

}  // namespace voltessa::model
