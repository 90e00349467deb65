// The first 18 decimal digits of an extended value by exact fixed-point
// arithmetic, for magnitudes from about 1e-18 to 1e38 — every amount a
// household bill can show. Larger and smaller values go to MPFR.
#include <array>
#include <cstdint>
#include <optional>

#include "detail/extended_ops.h"
#include "detail/native.h"

namespace voltessa::detail::native {
namespace {

constexpr std::uint64_t kTen19 = 10000000000000000000ull;

// Up to 39 decimal digits of n < 2^127, most significant first; returns
// the count.
int IntegerDigits(u128 n, std::array<char, 40>& out) {
  char reversed[40];
  int count = 0;
  const auto emit = [&](std::uint64_t part, int min_digits) {
    for (int k = 0; part != 0 || k < min_digits; ++k, part /= 10) {
      reversed[count++] = static_cast<char>('0' + part % 10);
    }
  };
  if (High(n) != 0) {  // n < 2^127: the quotient fits 64 bits
    std::uint64_t low19 = 0;
    n = DivideWide(n, kTen19, low19);
    emit(low19, 19);
  }
  emit(Low(n), 0);
  for (int k = 0; k < count; ++k) out[k] = reversed[count - 1 - k];
  return count;
}

}  // namespace

std::optional<Decimal18> ToDecimal18(Extended x) {
  if (!IsNormal(x)) return std::nullopt;
  const long q = long{x.Exponent()} - kLowBitOffset;  // value = sig × 2^q
  if (q > 63 || q < -124) return std::nullopt;
  const u128 sig = x.Significand();
  // The value is whole + fraction / 2^p, both exact.
  const int p = q < 0 ? static_cast<int>(-q) : 0;
  const u128 whole = q >= 0 ? sig << static_cast<int>(q) : (p >= 64 ? 0 : sig >> p);
  const u128 mask = (static_cast<u128>(1) << p) - 1;
  u128 fraction = q >= 0 ? 0 : sig & mask;

  std::array<char, 40> integer{};
  const int integer_count = whole == 0 ? 0 : IntegerDigits(whole, integer);
  // Digits wanted: 18 significant ones plus the one that decides rounding.
  char digits[19];
  int have = 0, exponent = integer_count;
  bool sticky = false;  // anything nonzero beyond the 19th digit
  for (int k = 0; k < integer_count; ++k) {
    if (have < 19) digits[have++] = integer[k];
    else sticky |= integer[k] != '0';
  }
  // Fraction digits: times ten, the bits above the point are the digit.
  // Once the fraction is used up, only zeros follow.
  while (have < 19 && fraction != 0) {
    fraction *= 10;
    const char digit = static_cast<char>('0' + static_cast<int>(Low(fraction >> p)));
    fraction &= mask;
    if (have == 0 && digit == '0') {
      --exponent;  // a leading zero after the point
      continue;
    }
    digits[have++] = digit;
  }
  while (have < 19) digits[have++] = '0';
  sticky |= fraction != 0;

  Decimal18 d;
  for (int k = 0; k < 18; ++k) d.digits[k] = digits[k];
  d.exponent = exponent;
  const char next = digits[18];
  if (next > '5' || (next == '5' && (sticky || (d.digits[17] - '0') % 2 == 1))) {
    if (IncrementDigits(d.digits.data(), 18)) ++d.exponent;
  }
  return d;
}

}  // namespace voltessa::detail::native
