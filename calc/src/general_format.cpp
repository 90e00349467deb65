// Writing a number in the general format: the shortest of fixed and
// scientific notation that shows `precision` significant digits.
#include <algorithm>
#include <string>

#include "detail/extended_ops.h"
#include "voltessa/number_text.h"

namespace voltessa {
namespace {

// The significant digits after rounding to `precision`, trailing zeros
// dropped, and the decimal exponent E (value = 0.d1d2… × 10^E).
struct Digits {
  std::string digits;
  int exponent;
};

// Rounding happens twice, as the format has always done: first exactly
// to 18 digits (ties to even), then to `precision` digits by the next
// digit alone, 5 or more rounding up. So a value just below 0.125, such
// as 0.12499999999999999999, first becomes 0.125000000000000000 and then,
// with precision 2, 0.13 — not the 0.12 a single rounding would give.
Digits RoundedDigits(Extended value, int precision) {
  const detail::Decimal18 d18 = detail::ToDecimal18(value);
  Digits d{std::string(d18.digits.begin(), d18.digits.end()), d18.exponent};
  const bool round_up = precision < 18 && d.digits[precision] >= '5';
  d.digits.resize(precision);
  if (round_up) {
    int i = precision - 1;
    for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {  // 999…9 carried out of the first digit: 1 × 10^(E+1)
      d.digits.assign(1, '1');
      ++d.exponent;
    }
  }
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  return d;
}

void Append(std::u16string& out, std::string_view ascii) {
  out.append(ascii.begin(), ascii.end());
}

}  // namespace

std::u16string FloatToGeneralText(Extended value, int precision, int digits,
                                  char16_t decimal_separator) {
  precision = std::clamp(precision, 2, 18);
  if (digits > 4) digits = 0;
  std::u16string out;
  if (!value.IsFinite()) {
    if (value.IsNegative()) out += u'-';
    Append(out, value.IsInf() ? "INF" : "NAN");
    return out;
  }
  // Extended subnormals are written as zero, like zero itself of any sign.
  if (value.Exponent() == 0) return u"0";

  const Digits d = RoundedDigits(value, precision);
  const int e = d.exponent;
  const std::string_view all = d.digits;
  if (value.IsNegative()) out += u'-';
  if (e > precision || e < -3) {
    out += all[0];
    if (all.size() > 1) {
      out += decimal_separator;
      Append(out, all.substr(1));
    }
    out += u'E';
    if (e - 1 < 0) out += u'-';
    const std::string power = std::to_string(e - 1 < 0 ? 1 - e : e - 1);
    out.append(std::max<int>(0, digits - static_cast<int>(power.size())), u'0');
    Append(out, power);
  } else if (e <= 0) {
    out += u'0';
    out += decimal_separator;
    out.append(-e, u'0');
    Append(out, all);
  } else {
    const std::size_t whole = static_cast<std::size_t>(e);
    Append(out, all.substr(0, whole));
    if (all.size() < whole) out.append(whole - all.size(), u'0');
    if (all.size() > whole) {
      out += decimal_separator;
      Append(out, all.substr(whole));
    }
  }
  return out;
}

}  // namespace voltessa
