// Writing a number in the general format: the shortest of fixed and
// scientific notation that shows `precision` significant digits.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "detail/extended_ops.h"
#include "voltessa/number_text.h"

namespace voltessa {
namespace {

// The significant digits after rounding to `precision`, trailing zeros
// dropped, and the decimal exponent E (value = 0.d1d2… × 10^E).
struct Digits {
  std::array<char, 18> buffer;
  std::size_t count;
  int exponent;
  std::string_view view() const { return {buffer.data(), count}; }
};

// Rounding happens twice, as the format has always done: first exactly
// to 18 digits (ties to even), then to `precision` digits by the next
// digit alone, 5 or more rounding up. So a value just below 0.125, such
// as 0.12499999999999999999, first becomes 0.125000000000000000 and then,
// with precision 2, 0.13 — not the 0.12 a single rounding would give.
Digits RoundedDigits(Extended value, int precision) {
  const detail::Decimal18 d18 = detail::ToDecimal18(value);
  Digits d{d18.digits, static_cast<std::size_t>(precision), d18.exponent};
  // A carry out of the first digit leaves 1 × 10^(E+1): "10…0", whose
  // zeros go with the trailing ones below.
  if (precision < 18 && d.buffer[precision] >= '5' &&
      detail::IncrementDigits(d.buffer.data(), precision)) {
    ++d.exponent;
  }
  while (d.count > 1 && d.buffer[d.count - 1] == '0') --d.count;
  return d;
}

// The text of one number, built in place: at most a sign, 18 digits, the
// separator, "E-" and a four-digit exponent, or a sign and "0." with three
// zeros before the digits. One append then hands it over.
class Text {
 public:
  void operator+=(char16_t c) { units_[size_++] = c; }
  void Append(std::string_view ascii) {
    for (const char c : ascii) units_[size_++] = static_cast<char16_t>(c);
  }
  void Append(std::size_t count, char16_t c) {
    for (std::size_t i = 0; i < count; ++i) units_[size_++] = c;
  }
  std::u16string_view View() const { return {units_.data(), size_}; }

 private:
  std::array<char16_t, 40> units_;
  std::size_t size_ = 0;
};

void AppendExponent(Text& out, int power, int min_digits) {
  if (power < 0) out += u'-';  // never a "+"
  char text[8];
  int n = 0;
  for (int p = power < 0 ? -power : power; p != 0 || n == 0; p /= 10) text[n++] = '0' + p % 10;
  out.Append(static_cast<std::size_t>(std::max(0, min_digits - n)), u'0');
  while (n > 0) out += static_cast<char16_t>(text[--n]);
}

void WriteGeneralText(Text& out, Extended value, int precision, int digits,
                      char16_t decimal_separator) {
  precision = std::clamp(precision, kMinPrecision, kMaxPrecision);
  if (digits > kMaxExponentDigits) digits = 0;
  if (!value.IsFinite()) {
    if (value.IsNegative()) out += u'-';
    out.Append(value.IsInf() ? "INF" : "NAN");
    return;
  }
  // Extended subnormals are written as zero, like zero itself of any sign.
  if (value.Exponent() == 0) {
    out += u'0';
    return;
  }
  const Digits d = RoundedDigits(value, precision);
  const int e = d.exponent;
  const std::string_view all = d.view();
  if (value.IsNegative()) out += u'-';
  if (e > precision || e < -3) {
    out += static_cast<char16_t>(all[0]);
    if (all.size() > 1) {
      out += decimal_separator;
      out.Append(all.substr(1));
    }
    out += u'E';
    AppendExponent(out, e - 1, digits);
  } else if (e <= 0) {
    out += u'0';
    out += decimal_separator;
    out.Append(static_cast<std::size_t>(-e), u'0');
    out.Append(all);
  } else {
    const auto whole = static_cast<std::size_t>(e);
    out.Append(all.substr(0, whole));
    if (all.size() < whole) out.Append(whole - all.size(), u'0');
    if (all.size() > whole) {
      out += decimal_separator;
      out.Append(all.substr(whole));
    }
  }
}

}  // namespace

void AppendGeneralText(std::u16string& out, Extended value, int precision, int digits,
                       char16_t decimal_separator) {
  Text text;
  WriteGeneralText(text, value, precision, digits, decimal_separator);
  out.append(text.View());
}

std::u16string FloatToGeneralText(Extended value, int precision, int digits,
                                  char16_t decimal_separator) {
  std::u16string out;
  AppendGeneralText(out, value, precision, digits, decimal_separator);
  return out;
}

}  // namespace voltessa
