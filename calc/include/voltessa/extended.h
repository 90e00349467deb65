// The 80-bit extended-precision number: a sign, a 15-bit exponent and a
// 64-bit significand with an explicit integer bit, exactly as the x87
// unit stores it. Every operation rounds to nearest, ties to even, into
// this format (subnormals included, overflow to infinity), on every host:
// the host's `long double` is never used.
//
//   Extended::FromInt(1) / Extended::FromInt(3)  ->  0xAAAAAAAAAAAAAAAB × 2^-65
//   Extended::FromDouble(0.1).ToDouble()         ->  0.1 (widening is exact)
//   Extended::Max() * Extended::FromInt(2)       ->  infinity
#pragma once

#include <cstdint>

namespace voltessa {

class Extended {
 public:
  constexpr Extended() = default;  // +0
  static constexpr Extended FromBits(bool negative, std::uint16_t exponent,
                                     std::uint64_t significand) {
    Extended x;
    x.sign_exponent_ = static_cast<std::uint16_t>((negative ? 0x8000 : 0) |
                                                  (exponent & 0x7FFF));
    x.significand_ = significand;
    return x;
  }
  static Extended FromInt(std::int64_t value);  // exact up to 2^64
  static Extended FromDouble(double value);     // exact
  static constexpr Extended Max() { return FromBits(false, 0x7FFE, ~0ull); }
  static constexpr Extended Infinity(bool negative = false) {
    return FromBits(negative, 0x7FFF, 1ull << 63);
  }

  // Rounds to the nearest double (ties to even); beyond the largest finite
  // double this gives infinity, below the smallest a subnormal or zero.
  double ToDouble() const;

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);
  friend bool operator==(Extended a, Extended b);  // IEEE: -0 == +0, NaN != NaN

  constexpr bool IsNegative() const { return sign_exponent_ & 0x8000; }
  constexpr std::uint16_t Exponent() const { return sign_exponent_ & 0x7FFF; }
  constexpr std::uint64_t Significand() const { return significand_; }
  constexpr bool IsZero() const { return Exponent() == 0 && significand_ == 0; }
  constexpr bool IsSubnormal() const { return Exponent() == 0 && significand_ != 0; }
  constexpr bool IsFinite() const { return Exponent() != 0x7FFF; }
  constexpr bool IsInf() const {
    return !IsFinite() && (significand_ << 1) == 0;
  }
  constexpr bool IsNaN() const { return !IsFinite() && !IsInf(); }
  constexpr Extended Negated() const {
    return FromBits(!IsNegative(), Exponent(), significand_);
  }

 private:
  std::uint64_t significand_ = 0;
  std::uint16_t sign_exponent_ = 0;
};

}  // namespace voltessa
