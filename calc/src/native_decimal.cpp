// The first 18 decimal digits of an extended value by exact fixed-point
// arithmetic, for magnitudes from about 1e-18 to 1e38 — every amount a
// household bill can show. Larger and smaller values go to MPFR.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "detail/extended_ops.h"
#include "detail/native.h"

namespace voltessa::detail::native {

namespace {

constexpr std::uint64_t kTen19 = 10000000000000000000ull;

// How many digits v has (1 for zero).
int CountDigits(std::uint64_t v) {
  int n = 1;
  while (n < 20 && v >= kPowersOfTen[n]) ++n;
  return n;
}

// Up to 39 decimal digits of n < 2^127, most significant first; returns
// the count.
int IntegerDigits(u128 n, std::array<char, 40>& out) {
  if (High(n) != 0) {  // n < 2^127: the quotient by 10^19 fits 64 bits
    std::uint64_t low19 = 0;
    const std::uint64_t high = DivideWide(n, kTen19, low19);
    const int count = CountDigits(high);
    WriteDigits(high, count, out.data());
    WriteDigits(low19, 19, out.data() + count);
    return count + 19;
  }
  const int count = CountDigits(Low(n));
  WriteDigits(Low(n), count, out.data());
  return count;
}

// The most digits one product can give for a fraction of p bits: the
// fraction (below 2^p) times 10^k must stay below 2^128.
constexpr int ChunkDigits(int p) {
  int k = 19;
  while (k > 1 && p + std::bit_width(kPowersOfTen[k]) > 128) --k;
  return k;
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
  // Fraction digits, k at a time: times 10^k, the bits above the point
  // are the next k digits. k is as large as 128 bits allow (19 for the
  // fraction of an amount above one), so most values take one product.
  // Once the fraction is used up, only zeros follow.
  const int k = ChunkDigits(p);
  while (have < 19 && fraction != 0) {
    fraction *= kPowersOfTen[k];
    const std::uint64_t part = Low(fraction >> p);  // below 10^k
    fraction &= mask;
    char chunk[19];
    WriteDigits(part, k, chunk);
    int i = 0;
    if (have == 0) {  // leading zeros after the point only move the exponent
      i = part == 0 ? k : k - CountDigits(part);
      exponent -= i;
    }
    const int take = std::min(k - i, 19 - have);
    std::memcpy(digits + have, chunk + i, static_cast<std::size_t>(take));
    have += take;
    for (i += take; i < k; ++i) sticky |= chunk[i] != '0';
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

// For 2^e <= |x| < 2^(e+1), the whole part of |x| has n or n + 1 digits
// with n = floor(e · log10 2) + 1; 78913 / 2^18 gives that floor exactly
// for every |e| below 1650. Scaled by 10^(19 - n), the value then has a
// whole part of 19 or 20 digits; the fraction left over only says whether
// anything nonzero lies beyond them.
std::optional<Decimal18Integer> ToDecimal18Integer(Extended x) {
  if (!IsNormal(x)) return std::nullopt;
  const long q = long{x.Exponent()} - kLowBitOffset;  // value = sig × 2^q
  const long e = q + 63;
  const int n = static_cast<int>((e * 78913) >> 18) + 1;
  const int s = 19 - n;
  if (q > 0 || s < 0 || s > 19) return std::nullopt;
  const int p = static_cast<int>(-q);  // below 128, as s >= 0 keeps e >= -4
  const u128 scaled = MultiplyWide(x.Significand(), kPowersOfTen[s]);
  const u128 whole = scaled >> p;
  bool sticky = p > 0 && (scaled & ((static_cast<u128>(1) << p) - 1)) != 0;
  int exponent = n;
  std::uint64_t d19 = Low(whole);
  if (High(whole) != 0 || d19 >= kTen19) {  // 20 digits: one more before the point
    std::uint64_t last = 0;
    d19 = DivideByTen(whole, last);  // whole < 10^20
    sticky |= last != 0;
    ++exponent;
  }
  // Rounded to 18 digits by the 19th and what lies beyond, ties to even.
  constexpr std::uint64_t kTen17 = kPowersOfTen[17], kTen18 = kPowersOfTen[18];
  std::uint64_t d18 = d19 / 10;
  const std::uint64_t next = d19 % 10;
  if (next > 5 || (next == 5 && (sticky || (d18 & 1)))) {
    if (++d18 == kTen18) {
      d18 = kTen17;
      ++exponent;
    }
  }
  return Decimal18Integer{d18, exponent};
}

}  // namespace voltessa::detail::native
