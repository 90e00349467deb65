// Unsigned 128-bit integers for the native shortcuts (detail/native.h).
//
// 64-bit GCC and Clang have `unsigned __int128`; 32-bit targets (armhf,
// i686) do not. There `u128` is PortableU128, two 64-bit halves with just
// the operations the shortcuts use, all exact: a 64 × 64 → 128 multiply
// from 32-bit pieces and a 128 / 64 division by 32-bit digits. Chosen at
// compile time; VOLTESSA_PORTABLE_U128 forces the portable one on a 64-bit
// host so that its tests run there too.
#pragma once

#include <bit>
#include <cstdint>

namespace voltessa::detail {

class PortableU128 {
 public:
  constexpr PortableU128(std::uint64_t low = 0) : high_(0), low_(low) {}
  constexpr PortableU128(std::uint64_t high, std::uint64_t low) : high_(high), low_(low) {}

  constexpr std::uint64_t High() const { return high_; }
  constexpr std::uint64_t Low() const { return low_; }
  constexpr explicit operator std::uint64_t() const { return low_; }

  // Shifts by 0 to 127 bits.
  friend constexpr PortableU128 operator<<(PortableU128 x, int n) {
    if (n == 0) return x;
    if (n >= 64) return {x.low_ << (n - 64), 0};
    return {(x.high_ << n) | (x.low_ >> (64 - n)), x.low_ << n};
  }
  friend constexpr PortableU128 operator>>(PortableU128 x, int n) {
    if (n == 0) return x;
    if (n >= 64) return {0, x.high_ >> (n - 64)};
    return {x.high_ >> n, (x.low_ >> n) | (x.high_ << (64 - n))};
  }
  friend constexpr PortableU128 operator&(PortableU128 a, PortableU128 b) {
    return {a.high_ & b.high_, a.low_ & b.low_};
  }
  friend constexpr PortableU128 operator+(PortableU128 a, PortableU128 b) {
    const std::uint64_t low = a.low_ + b.low_;
    return {a.high_ + b.high_ + (low < a.low_), low};
  }
  friend constexpr PortableU128 operator-(PortableU128 a, PortableU128 b) {
    return {a.high_ - b.high_ - (a.low_ < b.low_), a.low_ - b.low_};
  }
  // Modulo 2^128, as the built-in type.
  friend constexpr PortableU128 operator*(PortableU128 a, std::uint64_t b);
  constexpr PortableU128& operator*=(std::uint64_t b) { return *this = *this * b; }
  constexpr PortableU128& operator&=(PortableU128 b) { return *this = *this & b; }

  friend constexpr bool operator==(PortableU128, PortableU128) = default;
  friend constexpr bool operator<(PortableU128 a, PortableU128 b) {
    return a.high_ != b.high_ ? a.high_ < b.high_ : a.low_ < b.low_;
  }
  friend constexpr bool operator>(PortableU128 a, PortableU128 b) { return b < a; }

 private:
  std::uint64_t high_, low_;
};

// The full product of two 64-bit numbers, from four 32 × 32 → 64 products.
constexpr PortableU128 PortableMultiply(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kLow32 = 0xFFFFFFFF;
  const std::uint64_t a0 = a & kLow32, a1 = a >> 32, b0 = b & kLow32, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  // The middle column: at most 3 × (2^32 - 1), no overflow.
  const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kLow32)};
}

constexpr PortableU128 operator*(PortableU128 a, std::uint64_t b) {
  const PortableU128 low = PortableMultiply(a.low_, b);
  return {low.High() + a.high_ * b, low.Low()};
}

// n / d and n % d for n.High() < d, so that the quotient fits 64 bits:
// long division in base 2^32 after shifting d's top bit into place
// (Knuth's algorithm D, two quotient digits, each corrected at most twice).
constexpr std::uint64_t PortableDivide(PortableU128 n, std::uint64_t d, std::uint64_t& rest) {
  constexpr std::uint64_t kBase = 1ull << 32;
  const int s = std::countl_zero(d);
  d <<= s;
  const std::uint64_t d1 = d >> 32, d0 = d & (kBase - 1);
  n = n << s;
  const std::uint64_t top = n.High(), n1 = n.Low() >> 32, n0 = n.Low() & (kBase - 1);

  // Each step: estimate a digit from the top two digits over d1, correct
  // it, and keep the remainder (below d) for the next step.
  const auto digit = [d, d1, d0](std::uint64_t upper, std::uint64_t next, std::uint64_t& rem) {
    std::uint64_t q = upper / d1, r = upper - q * d1;
    while (q >= kBase || q * d0 > ((r << 32) | next)) {
      --q;
      r += d1;
      if (r >= kBase) break;
    }
    rem = (upper << 32) + next - q * d;  // exact modulo 2^64, and below d
    return q;
  };
  std::uint64_t middle = 0, low = 0;
  const std::uint64_t q1 = digit(top, n1, middle);
  const std::uint64_t q0 = digit(middle, n0, low);
  rest = low >> s;
  return (q1 << 32) | q0;
}

#if defined(__SIZEOF_INT128__) && !defined(VOLTESSA_PORTABLE_U128)
using u128 = unsigned __int128;
constexpr u128 MakeU128(std::uint64_t high, std::uint64_t low) {
  return (static_cast<u128>(high) << 64) | low;
}
constexpr std::uint64_t High(u128 x) { return static_cast<std::uint64_t>(x >> 64); }
constexpr std::uint64_t Low(u128 x) { return static_cast<std::uint64_t>(x); }
constexpr u128 MultiplyWide(std::uint64_t a, std::uint64_t b) { return static_cast<u128>(a) * b; }
constexpr std::uint64_t DivideWide(u128 n, std::uint64_t d, std::uint64_t& rest) {
  rest = static_cast<std::uint64_t>(n % d);
  return static_cast<std::uint64_t>(n / d);
}
#else
using u128 = PortableU128;
constexpr u128 MakeU128(std::uint64_t high, std::uint64_t low) { return {high, low}; }
constexpr std::uint64_t High(u128 x) { return x.High(); }
constexpr std::uint64_t Low(u128 x) { return x.Low(); }
constexpr u128 MultiplyWide(std::uint64_t a, std::uint64_t b) { return PortableMultiply(a, b); }
constexpr std::uint64_t DivideWide(u128 n, std::uint64_t d, std::uint64_t& rest) {
  return PortableDivide(n, d, rest);
}
#endif

// n / 10 for n below 10 × 2^64, whose quotient fits 64 bits, without a
// 128-bit division (a library call on most targets): with n = H·2^64 + L
// and 2^64 = 10·A + 6, n = 10·(H·A + L/10) + 6H + L%10, and 6H + L%10 is
// below 64.
constexpr std::uint64_t DivideByTen(u128 n, std::uint64_t& rest) {
  constexpr std::uint64_t kA = 1844674407370955161;  // 2^64 / 10, rounded down
  const std::uint64_t h = High(n), l = Low(n);
  const std::uint64_t small = 6 * h + l % 10;
  rest = small % 10;
  return h * kA + l / 10 + small / 10;
}

}  // namespace voltessa::detail
