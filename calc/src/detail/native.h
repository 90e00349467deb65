// Exact native shortcuts for the common cases of extended arithmetic.
//
// Each function either returns the correctly rounded result (to nearest,
// ties to even) computed with 64- and 128-bit integers, or nullopt when
// the case is outside what it handles — a subnormal, an infinity, a NaN,
// a result near the ends of the range — and MPFR must decide. They never
// approximate: the exact-reference tests check them against GMP. The
// 128-bit steps use detail/u128.h, native or portable, with the same
// results.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "detail/bit_cast.h"
#include "detail/extended_ops.h"
#include "detail/u128.h"
#include "voltessa/extended.h"

namespace voltessa::detail::native {

// value = significand × 2^(field - kLowBitOffset) for a normal number.
constexpr int kLowBitOffset = Extended::kLowBitOffset;
constexpr int kBias = Extended::kExponentBias;
// A double's exponent bias, and the exponent of its smallest subnormal.
constexpr int kDoubleBias = 1023;
constexpr int kDoubleMinExponent = -1074;

constexpr bool IsNormal(Extended x) {
  return x.Exponent() != 0 && x.IsFinite() && (x.Significand() >> 63);
}

// Rounds `sig` plus the discarded part (compared with one half through
// `above_half` / `exactly_half`) to nearest even, and packs it, if the
// exponent field stays in the normal range.
constexpr std::optional<Extended> Pack(bool negative, long field, std::uint64_t sig,
                                       bool above_half, bool exactly_half) {
  if (above_half || (exactly_half && (sig & 1))) {
    if (++sig == 0) {  // 0xFFFF…F rounded up to 2^64
      sig = 1ull << 63;
      ++field;
    }
  }
  if (field < 1 || field > 0x7FFE) return std::nullopt;
  return Extended::FromBits(negative, static_cast<std::uint16_t>(field), sig);
}

constexpr std::optional<Extended> Multiply(Extended a, Extended b) {
  if (!IsNormal(a) || !IsNormal(b)) return std::nullopt;
  const u128 p = MultiplyWide(a.Significand(), b.Significand());  // [2^126, 2^128)
  const int shift = (High(p) >> 63) ? 64 : 63;
  const u128 rest = p & ((static_cast<u128>(1) << shift) - 1);
  const u128 half = static_cast<u128>(1) << (shift - 1);
  const long field = long{a.Exponent()} + b.Exponent() - kLowBitOffset + shift;
  return Pack(a.IsNegative() != b.IsNegative(), field,
              static_cast<std::uint64_t>(p >> shift), rest > half, rest == half);
}

// a × 2^64 / b with both significands in [2^63, 2^64) has a quotient in
// (2^63, 2^65): 2^64 + q when a >= b, else q, with q below 2^64.
constexpr std::optional<Extended> Divide(Extended a, Extended b) {
  if (!IsNormal(a) || !IsNormal(b)) return std::nullopt;
  const std::uint64_t sa = a.Significand(), sb = b.Significand();
  const bool carry = sa >= sb;
  std::uint64_t r = 0;
  const std::uint64_t q = DivideWide(MakeU128(carry ? sa - sb : sa, 0), sb, r);
  const bool negative = a.IsNegative() != b.IsNegative();
  const long field = long{a.Exponent()} - b.Exponent() + kBias;
  if (carry) {  // one bit too many: it and the remainder decide
    const bool bit = q & 1;
    return Pack(negative, field, (1ull << 63) | (q >> 1), bit && r != 0, bit && r == 0);
  }
  // 2r against b, without overflow since r < b.
  return Pack(negative, field - 1, q, r > sb - r, r == sb - r);
}

// value × 10 + digit, each step rounded, for the positive values of at
// least 2^63 that digit accumulation produces. Once value × 10 has a unit
// in the last place of 2^5 or more, the digit is below half of it and
// cannot change it; before that the sum is formed exactly in 128 bits.
constexpr std::optional<Extended> TimesTenPlus(Extended value, int digit) {
  constexpr Extended kTen = Extended::FromBits(false, kBias + 3, 10ull << 60);
  const auto times_ten = Multiply(value, kTen);
  if (!times_ten || times_ten->IsNegative() || digit < 0 || digit > 9) return std::nullopt;
  const long unit = long{times_ten->Exponent()} - kLowBitOffset;  // ulp = 2^unit
  if (unit >= 5) return times_ten;
  if (unit < 0) return std::nullopt;
  const u128 sum = (static_cast<u128>(times_ten->Significand()) << static_cast<int>(unit)) +
                   static_cast<std::uint64_t>(digit);
  const int shift = 64 - std::countl_zero(High(sum));
  const u128 rest = sum & ((static_cast<u128>(1) << shift) - 1);
  const u128 half = shift == 0 ? 0 : static_cast<u128>(1) << (shift - 1);
  return Pack(false, kLowBitOffset + shift, static_cast<std::uint64_t>(sum >> shift),
              shift != 0 && rest > half, shift != 0 && rest == half);
}

// Normal extended values whose double is normal too.
inline std::optional<double> ToDouble(Extended x) {
  if (x.IsZero()) return x.IsNegative() ? -0.0 : 0.0;
  if (!IsNormal(x)) return std::nullopt;
  std::uint64_t m = x.Significand() >> 11;
  const std::uint64_t rest = x.Significand() & 0x7FF;
  long exponent = long{x.Exponent()} - kBias;  // of the leading bit
  if (rest > 0x400 || (rest == 0x400 && (m & 1))) {
    if (++m >> 53) {
      m >>= 1;
      ++exponent;
    }
  }
  if (exponent < 1 - kDoubleBias || exponent > kDoubleBias) return std::nullopt;
  const std::uint64_t bits = (std::uint64_t{x.IsNegative()} << 63) |
                             (static_cast<std::uint64_t>(exponent + kDoubleBias) << 52) |
                             (m & ((1ull << 52) - 1));
  return BitCast<double>(bits);
}

// Every double, exactly (NaN payloads kept, quieted).
constexpr Extended FromDouble(double d) {
  const auto bits = BitCast<std::uint64_t>(d);
  const bool negative = bits >> 63;
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((1ull << 52) - 1);
  if (exponent == 0x7FF) {
    return fraction == 0 ? Extended::Infinity(negative)
                         : Extended::FromBits(negative, Extended::kMaxExponentField,
                                                    (3ull << 62) | (fraction << 11));
  }
  if (exponent == 0) {
    if (fraction == 0) return Extended::FromBits(negative, 0, 0);
    const int shift = std::countl_zero(fraction);  // a subnormal double
    return Extended::FromBits(negative, static_cast<std::uint16_t>(kBias + kDoubleMinExponent + 63 - shift),
                              fraction << shift);
  }
  return Extended::FromBits(negative, static_cast<std::uint16_t>(exponent - kDoubleBias + kBias),
                            (1ull << 63) | (fraction << 11));
}

// 10^k for k = 0..19.
inline constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, 20> p{};
  p[0] = 1;
  for (int k = 1; k < 20; ++k) p[k] = p[k - 1] * 10;
  return p;
}();

// "00", "01", … "99": two digits per division.
inline constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int n = 0; n < 100; ++n) {
    pairs[2 * n] = static_cast<char>('0' + n / 10);
    pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

// The eight digits of v < 10^8, zeros in front, with four divisions done
// at once in the lanes of one 64-bit word: v splits into two halves of
// four digits (32-bit lanes), each half into two of two (16-bit lanes),
// each of those into two digits (bytes). x / 100 is (x × 10486) >> 20
// and x / 10 is (x × 103) >> 10 for every x a lane holds. The first digit
// ends up in the lowest byte.
inline void WriteEightDigits(std::uint32_t v, char* out) {
  const std::uint64_t merged = (v / 10000) | (std::uint64_t{v % 10000} << 32);
  const std::uint64_t high_pairs = ((merged * 10486) >> 20) & 0x0000007F0000007Full;
  const std::uint64_t pairs = ((merged - 100 * high_pairs) << 16) | high_pairs;
  std::uint64_t digits = ((pairs * 103) >> 10) & 0x000F000F000F000Full;
  digits |= (pairs - 10 * digits) << 8;
  digits |= 0x3030303030303030ull;
  if constexpr (std::endian::native == std::endian::big) digits = __builtin_bswap64(digits);
  std::memcpy(out, &digits, 8);
}

// Writes exactly `count` decimal digits of v (below 10^count), zeros in
// front: eight at a time, then two at a time. Inline, so that a constant
// count unrolls.
inline void WriteDigits(std::uint64_t v, int count, char* out) {
  while (count >= 8) {
    count -= 8;
    WriteEightDigits(static_cast<std::uint32_t>(v % 100000000), out + count);
    v /= 100000000;
  }
  while (count >= 2) {
    count -= 2;
    std::memcpy(out + count, &kDigitPairs[2 * (v % 100)], 2);
    v /= 100;
  }
  if (count == 1) out[0] = static_cast<char>('0' + v);
}

// The 18 digits for magnitudes between about 1e-18 and 1e38.
std::optional<Decimal18> ToDecimal18(Extended x);

// The same 18 digits as one integer, 10^17 <= digits < 10^18 (so that
// |x| ≈ digits × 10^(exponent - 18)), for magnitudes from 1/8 to below
// 2^64: every amount of a bill but the smallest. There a single
// 64 × 64-bit product, significand × 10^s, puts the 19 leading digits in
// its whole part; no digit is ever written as a character.
struct Decimal18Integer {
  std::uint64_t digits;
  int exponent;
};
std::optional<Decimal18Integer> ToDecimal18Integer(Extended x);

}  // namespace voltessa::detail::native
