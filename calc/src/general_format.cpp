// Writing a number in the general format: the shortest of fixed and
// scientific notation that shows `precision` significant digits.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "detail/extended_ops.h"
#include "detail/native.h"
#include "voltessa/number_text.h"
#include "voltessa/utf.h"

namespace voltessa {
namespace {

using detail::native::kPowersOfTen;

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
//
// The common magnitudes keep the 18 digits as one integer, where the
// second rounding is a division; the others as characters. The integer
// rounding is made once for each precision as a constant, so that its
// divisions by powers of ten become multiplications.
template <int precision>
Digits RoundedInteger(detail::native::Decimal18Integer d18) {
  Digits d;
  std::uint64_t digits = d18.digits;
  d.exponent = d18.exponent;
  if constexpr (precision < 18) {
    const std::uint64_t next = digits / kPowersOfTen[17 - precision] % 10;
    digits /= kPowersOfTen[18 - precision];
    if (next >= 5 && ++digits == kPowersOfTen[precision]) {  // 99…9 became 10…0
      digits = kPowersOfTen[precision - 1];
      ++d.exponent;
    }
  }
  // Trailing zeros dropped eight, four, two and one at a time: most
  // amounts have only a few digits of their ten.
  int count = precision;
  for (const int step : {8, 4, 2, 1}) {
    const std::uint64_t unit = kPowersOfTen[step];
    while (count > step && digits % unit == 0) {
      digits /= unit;
      count -= step;
    }
  }
  detail::native::WriteDigits(digits, count, d.buffer.data());
  d.count = static_cast<std::size_t>(count);
  return d;
}

// RoundedInteger<p> for every precision p the format takes, by p.
constexpr auto kRoundedInteger = []<int... p>(std::integer_sequence<int, p...>) {
  return std::array{&RoundedInteger<kMinPrecision + p>...};
}(std::make_integer_sequence<int, kMaxPrecision - kMinPrecision + 1>());

// `precision` is within kMinPrecision..kMaxPrecision.
Digits RoundedDigits(Extended value, int precision) {
  if (const auto fast = detail::native::ToDecimal18Integer(value)) {
    return kRoundedInteger[precision - kMinPrecision](*fast);
  }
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

// The text of one number, built in place in UTF-16 or UTF-8: at most a
// sign, 18 digits, the separator, "E-" and a four-digit exponent, or a
// sign and "0." with three zeros before the digits. One append then hands
// it over. All but the separator is ASCII.
template <class Char>
class Text {
 public:
  explicit Text(char16_t separator) {
    if constexpr (sizeof(Char) == 2) {
      separator_[0] = separator;
      separator_size_ = 1;
    } else {
      // A lone surrogate has no UTF-8 form: U+FFFD, as ToUtf8 writes it.
      const bool surrogate = separator >= 0xD800 && separator < 0xE000;
      char bytes[4];
      const char* end = PutUtf8(bytes, surrogate ? 0xFFFD : separator);
      separator_size_ = static_cast<std::size_t>(end - bytes);
      std::copy(bytes, bytes + separator_size_, separator_.begin());
    }
  }
  void operator+=(char c) { units_[size_++] = static_cast<Char>(c); }
  void Separator() {
    for (std::size_t i = 0; i < separator_size_; ++i) units_[size_++] = separator_[i];
  }
  void Append(std::string_view ascii) {
    for (const char c : ascii) units_[size_++] = static_cast<Char>(c);
  }
  void Append(std::size_t count, char c) {
    for (std::size_t i = 0; i < count; ++i) units_[size_++] = static_cast<Char>(c);
  }
  std::basic_string_view<Char> View() const { return {units_.data(), size_}; }

 private:
  std::array<Char, 48> units_;
  std::size_t size_ = 0;
  std::array<Char, 3> separator_{};
  std::size_t separator_size_ = 0;
};

template <class Char>
void AppendExponent(Text<Char>& out, int power, int min_digits) {
  if (power < 0) out += '-';  // never a "+"
  char text[8];
  int n = 0;
  for (int p = power < 0 ? -power : power; p != 0 || n == 0; p /= 10) text[n++] = '0' + p % 10;
  out.Append(static_cast<std::size_t>(std::max(0, min_digits - n)), '0');
  while (n > 0) out += text[--n];
}

template <class Char>
void WriteGeneralText(Text<Char>& out, Extended value, int precision, int digits) {
  precision = std::clamp(precision, kMinPrecision, kMaxPrecision);
  if (digits > kMaxExponentDigits) digits = 0;
  if (!value.IsFinite()) {
    if (value.IsNegative()) out += '-';
    out.Append(value.IsInf() ? "INF" : "NAN");
    return;
  }
  // Extended subnormals are written as zero, like zero itself of any sign.
  if (value.Exponent() == 0) {
    out += '0';
    return;
  }
  const Digits d = RoundedDigits(value, precision);
  const int e = d.exponent;
  const std::string_view all = d.view();
  if (value.IsNegative()) out += '-';
  if (e > precision || e < -3) {
    out += all[0];
    if (all.size() > 1) {
      out.Separator();
      out.Append(all.substr(1));
    }
    out += 'E';
    AppendExponent(out, e - 1, digits);
  } else if (e <= 0) {
    out += '0';
    out.Separator();
    out.Append(static_cast<std::size_t>(-e), '0');
    out.Append(all);
  } else {
    const auto whole = static_cast<std::size_t>(e);
    out.Append(all.substr(0, whole));
    if (all.size() < whole) out.Append(whole - all.size(), '0');
    if (all.size() > whole) {
      out.Separator();
      out.Append(all.substr(whole));
    }
  }
}

template <class Char>
void AppendTo(std::basic_string<Char>& out, Extended value, int precision, int digits,
              char16_t decimal_separator) {
  Text<Char> text(decimal_separator);
  WriteGeneralText(text, value, precision, digits);
  out.append(text.View());
}

}  // namespace

void AppendGeneralText(std::u16string& out, Extended value, int precision, int digits,
                       char16_t decimal_separator) {
  AppendTo(out, value, precision, digits, decimal_separator);
}

void AppendGeneralTextUtf8(std::string& out, Extended value, int precision, int digits,
                           char16_t decimal_separator) {
  AppendTo(out, value, precision, digits, decimal_separator);
}

std::u16string FloatToGeneralText(Extended value, int precision, int digits,
                                  char16_t decimal_separator) {
  std::u16string out;
  AppendGeneralText(out, value, precision, digits, decimal_separator);
  return out;
}

}  // namespace voltessa
