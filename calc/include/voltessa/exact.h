// An exact rational number, for the tariff model's money and energy: a
// bill is sums of products of decimal prices and amounts, with shares that
// divide by a total, so no binary type and no fixed scale would hold it.
// Values are immutable and cheap to copy (they share their digits); the
// arithmetic is GMP's, behind this one type. Halves round away from zero.
//
// Examples, each true as written (the tests compile and run these lines):
//   Exact::FromDecimal(u"0.538", u'.')->ToFixed(2, u'.') == "0.54"
//   (Exact(1) / Exact(3)).ToFixed(4, u'.') == "0.3333"
//   Exact::FromDecimal(u"0.125", u'.')->ToFixed(2, u',') == "0,13"
//   (Exact(0) - *Exact::FromDecimal(u"0.125", u'.')).ToFixed(2, u'.') == "-0.13"
//   !Exact::FromDecimal(u"1e3", u'.') && !Exact::FromDecimal(u" 1", u'.')
#pragma once

#include <compare>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace voltessa {

class Exact {
 public:
  Exact();                 // zero
  Exact(long long value);  // NOLINT: a whole number is an exact number
  static Exact Ratio(long long numerator, long long denominator);  // denominator != 0

  // A plain decimal: digits, at most one `separator` with digits after
  // it ("0.538", "12", "2760.", ".5"); no sign, exponent, space or
  // grouping. Anything else: nullopt. Digits beyond any limit are kept.
  static std::optional<Exact> FromDecimal(std::u16string_view text, char16_t separator);
  static std::optional<Exact> FromDecimal(std::string_view ascii, char16_t separator);

  friend Exact operator+(const Exact& a, const Exact& b);
  friend Exact operator-(const Exact& a, const Exact& b);
  friend Exact operator*(const Exact& a, const Exact& b);
  friend Exact operator/(const Exact& a, const Exact& b);  // b != 0
  friend std::strong_ordering operator<=>(const Exact& a, const Exact& b);
  friend bool operator==(const Exact& a, const Exact& b);
  Exact& operator+=(const Exact& b) { return *this = *this + b; }
  Exact& operator-=(const Exact& b) { return *this = *this - b; }

  int Sign() const;
  // Rounded to `decimals` places, halves away from zero (half up for the
  // amounts a bill shows), written with `separator` (UTF-8), with no
  // trailing separator: ToFixed(0) of 2.5 is "3".
  std::string ToFixed(int decimals, char16_t separator) const;
  // The shortest exact decimal when the value has one of at most
  // `max_decimals` places, trailing zeros dropped ("2760", "182.5"),
  // otherwise ToFixed(max_decimals).
  std::string ToShort(int max_decimals, char16_t separator) const;
  // "n/d" in lowest terms, for messages and tests.
  std::string ToRatioText() const;

 private:
  struct Value;
  explicit Exact(std::shared_ptr<const Value> value) : value_(std::move(value)) {}
  std::shared_ptr<const Value> value_;
  friend struct ExactAccess;
};

inline Exact Min(const Exact& a, const Exact& b) { return b < a ? b : a; }
inline Exact Max(const Exact& a, const Exact& b) { return a < b ? b : a; }

}  // namespace voltessa
