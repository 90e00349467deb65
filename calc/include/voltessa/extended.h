// The 80-bit extended-precision number: a sign, a 15-bit exponent and a
// 64-bit significand with an explicit integer bit, exactly as the x87
// unit stores it. Every operation rounds to nearest, ties to even, into
// this format (subnormals included, overflow to infinity), on every host:
// the host's `long double` is never used. No operation throws, and none
// takes memory from the heap.
//
// Examples, each true as written (the tests compile and run these lines):
//   (Extended::FromInt(1) / Extended::FromInt(3)).Significand() == 0xAAAAAAAAAAAAAAABull
//   (Extended::FromInt(1) / Extended::FromInt(3)).Exponent() == Extended::kExponentBias - 2
//   Extended::FromDouble(0.1).ToDouble() == 0.1  // widening is exact
//   (Extended::Max() * Extended::FromInt(2)).IsInf()
//   Extended::FromInt(-0) == Extended::FromDouble(-0.0)  // IEEE equality
#pragma once

#include <cstdint>

namespace voltessa {

class Extended {
 public:
  // The exponent field of 1.0: a normal value is
  // 1.f × 2^(field - kExponentBias) = significand × 2^(field - kLowBitOffset).
  static constexpr int kExponentBias = 16383;
  static constexpr int kLowBitOffset = kExponentBias + 63;  // 16446
  // A field of kMaxExponentField marks an infinity or a NaN; a field of 0
  // a zero or a subnormal (value = significand × 2^(1 - kLowBitOffset)).
  static constexpr std::uint16_t kMaxExponentField = 0x7FFF;

  constexpr Extended() = default;  // +0
  static constexpr Extended FromBits(bool negative, std::uint16_t exponent,
                                     std::uint64_t significand) noexcept {
    Extended x;
    x.sign_exponent_ = static_cast<std::uint16_t>((negative ? 0x8000 : 0) |
                                                  (exponent & kMaxExponentField));
    x.significand_ = significand;
    return x;
  }
  static Extended FromInt(std::int64_t value) noexcept;  // exact, every value
  static Extended FromDouble(double value) noexcept;     // exact
  static constexpr Extended Max() noexcept {
    return FromBits(false, kMaxExponentField - 1, ~0ull);
  }
  static constexpr Extended Infinity(bool negative = false) noexcept {
    return FromBits(negative, kMaxExponentField, 1ull << 63);
  }

  // Rounds to the nearest double (ties to even); beyond the largest finite
  // double this gives infinity, below the smallest a subnormal or zero.
  double ToDouble() const noexcept;

  friend Extended operator+(Extended a, Extended b) noexcept;
  friend Extended operator*(Extended a, Extended b) noexcept;
  friend Extended operator/(Extended a, Extended b) noexcept;
  // IEEE: -0 == +0, NaN != NaN.
  friend bool operator==(Extended a, Extended b) noexcept;

  constexpr bool IsNegative() const noexcept { return sign_exponent_ & 0x8000; }
  constexpr std::uint16_t Exponent() const noexcept {
    return sign_exponent_ & kMaxExponentField;
  }
  constexpr std::uint64_t Significand() const noexcept { return significand_; }
  constexpr bool IsZero() const noexcept { return Exponent() == 0 && significand_ == 0; }
  constexpr bool IsSubnormal() const noexcept {
    return Exponent() == 0 && significand_ != 0;
  }
  constexpr bool IsFinite() const noexcept { return Exponent() != kMaxExponentField; }
  constexpr bool IsInf() const noexcept {
    return !IsFinite() && (significand_ << 1) == 0;
  }
  constexpr bool IsNaN() const noexcept { return !IsFinite() && !IsInf(); }
  constexpr Extended Negated() const noexcept {
    return FromBits(!IsNegative(), Exponent(), significand_);
  }

 private:
  std::uint64_t significand_ = 0;
  std::uint16_t sign_exponent_ = 0;
};

}  // namespace voltessa
