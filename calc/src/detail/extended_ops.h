// Operations on Extended beyond the four the public type offers, used by
// the number conversions. Like the arithmetic, they live in extended.cpp,
// the one file that speaks to MPFR.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "voltessa/extended.h"

namespace voltessa::detail {

// An unsigned 64-bit integer, exactly (it always fits the significand).
constexpr Extended FromUint64(std::uint64_t n) {
  if (n == 0) return Extended();
  const int shift = std::countl_zero(n);
  return Extended::FromBits(false, static_cast<std::uint16_t>(Extended::kLowBitOffset - shift),
                            n << shift);
}

// value × 10 + digit, each of the two steps rounded to extended.
Extended TimesTenPlus(Extended value, int digit) noexcept;

// value × 10^power, rounded once (to nearest, ties to even) to extended.
// The power of ten is exact however large, so 5 × 10^-1 is the extended
// number nearest to 0.5 exactly, not 5 times a rounded 0.1.
// Up to 10^27 the power fits 64 bits; beyond, the exact 5^|power| is
// built on the stack (about 3 KB for the largest, 5^9900). No heap.
Extended ScaleByPowerOfTen(Extended value, int power) noexcept;

// The first 18 significant decimal digits of a finite nonzero value's
// magnitude, the 18th rounded to nearest with ties to even, and the
// decimal exponent E with |value| ≈ 0.d1d2…d18 × 10^E.
struct Decimal18 {
  std::array<char, 18> digits;  // '0'..'9'
  int exponent;
};
Decimal18 ToDecimal18(Extended value) noexcept;

// Adds one in the last of the `count` decimal digits at `digits`. Returns
// true when the carry runs out of the first digit: 99…9 has become 10…0,
// and the caller's decimal exponent must go up by one.
inline bool IncrementDigits(char* digits, int count) {
  int i = count - 1;
  for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
  if (i < 0) {
    digits[0] = '1';
    return true;
  }
  ++digits[i];
  return false;
}

// Builds a number from its decimal digits as value × 10 + digit, each
// step rounded to extended. Up to nineteen digits the value is an integer
// below 2^64, exact in the 64-bit significand, so no rounding can have
// happened yet and plain integer arithmetic gives the same bits; past
// that every step goes through extended arithmetic, until the value has
// become infinite and stays so.
class DigitAccumulator {
 public:
  void Push(int digit) {
    if (exact_) {
      if (integer_ <= (UINT64_MAX - 9) / 10) {
        integer_ = integer_ * 10 + static_cast<std::uint64_t>(digit);
        return;
      }
      exact_ = false;
      value_ = FromUint64(integer_);
    }
    value_ = TimesTenPlus(value_, digit);
  }
  // Once infinite, the value stays so whatever digits follow.
  bool Overflowed() const { return !exact_ && !value_.IsFinite(); }
  Extended Get() const { return exact_ ? FromUint64(integer_) : value_; }

 private:
  bool exact_ = true;
  std::uint64_t integer_ = 0;
  Extended value_;
};

}  // namespace voltessa::detail
