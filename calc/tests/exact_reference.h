// A slow, exact reference for the core's arithmetic, written with GMP's
// rationals and nothing of MPFR: every operation is carried out exactly
// and rounded by the textbook rule, so the fast code can be checked
// against it on any host.
#pragma once

#include <gmpxx.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "voltessa/extended.h"

namespace voltessa::reference {

// A binary format: p significand bits; the lowest bit's exponent is never
// below `min_low` (subnormals) and a value of (2^p - 1) × 2^max_low is the
// largest finite one.
struct Format {
  int p, min_low, max_low;
};
inline constexpr Format kExtended{64, -16445, 16384 - 64};
inline constexpr Format kDouble{53, -1074, 1024 - 53};

// 64-bit numbers to and from GMP on every host: `unsigned long`, GMP's
// own word, has only 32 bits on 32-bit targets.
inline mpz_class FromUint64(std::uint64_t v) {
  mpz_class z = static_cast<unsigned long>(v >> 32);
  z <<= 32;
  return z + static_cast<unsigned long>(v & 0xFFFFFFFF);
}
inline std::uint64_t ToUint64(const mpz_class& z) {  // 0 <= z < 2^64
  const mpz_class high = z >> 32, low = z & 0xFFFFFFFFul;
  return (std::uint64_t{high.get_ui()} << 32) | low.get_ui();
}

// floor(log2(a)) for a > 0.
inline long FloorLog2(const mpq_class& a) {
  long e = static_cast<long>(mpz_sizeinbase(a.get_num_mpz_t(), 2)) -
           static_cast<long>(mpz_sizeinbase(a.get_den_mpz_t(), 2));
  mpq_class two_e;
  mpq_set_ui(two_e.get_mpq_t(), 1, 1);
  if (e >= 0) mpq_mul_2exp(two_e.get_mpq_t(), two_e.get_mpq_t(), e);
  else mpq_div_2exp(two_e.get_mpq_t(), two_e.get_mpq_t(), -e);
  return a < two_e ? e - 1 : e;
}

// |q| rounded to nearest, ties to even: returns M and sets `low` so that
// the result is M × 2^low; `inf` when it is past the largest finite value.
inline mpz_class RoundMagnitude(const mpq_class& q, Format f, long& low, bool& inf) {
  const mpq_class a = abs(q);
  low = std::max<long>(FloorLog2(a) - (f.p - 1), f.min_low);
  mpq_class scaled = a;
  if (low >= 0) mpq_div_2exp(scaled.get_mpq_t(), a.get_mpq_t(), low);
  else mpq_mul_2exp(scaled.get_mpq_t(), a.get_mpq_t(), -low);
  mpz_class m = scaled.get_num() / scaled.get_den();
  const mpq_class rest = scaled - mpq_class(m);
  if (rest > mpq_class(1, 2) || (rest == mpq_class(1, 2) && mpz_odd_p(m.get_mpz_t()))) ++m;
  if (mpz_sizeinbase(m.get_mpz_t(), 2) > static_cast<size_t>(f.p)) {  // 2^p: carry
    m >>= 1;
    ++low;
  }
  inf = low > f.max_low;
  return m;
}

inline Extended RoundToExtended(const mpq_class& q, bool negative_zero = false) {
  if (q == 0) return Extended::FromBits(negative_zero, 0, 0);
  long low;
  bool inf;
  const mpz_class m = RoundMagnitude(q, kExtended, low, inf);
  if (inf) return Extended::Infinity(q < 0);
  const std::uint64_t sig = ToUint64(m);
  const bool normal = sig >> 63;
  return Extended::FromBits(q < 0, normal ? static_cast<std::uint16_t>(low + Extended::kLowBitOffset) : 0, sig);
}

inline double RoundToDouble(const mpq_class& q) {
  if (q == 0) return 0.0;
  long low;
  bool inf;
  const mpz_class m = RoundMagnitude(q, kDouble, low, inf);
  const double d = inf ? HUGE_VAL : std::ldexp(m.get_d(), static_cast<int>(low));
  return q < 0 ? -d : d;
}

// The exact value of a finite Extended.
inline mpq_class Exact(Extended x) {
  mpq_class q(FromUint64(x.Significand()));
  const long low = (x.Exponent() == 0 ? 1 : x.Exponent()) - long{Extended::kLowBitOffset};
  if (low >= 0) mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), low);
  else mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), -low);
  return x.IsNegative() ? mpq_class(-q) : q;
}

inline mpq_class PowerOfTen(long k) {
  mpz_class t;
  mpz_ui_pow_ui(t.get_mpz_t(), 10, static_cast<unsigned long>(k < 0 ? -k : k));
  return k < 0 ? mpq_class(mpz_class(1), t) : mpq_class(t);
}

// 18 significant digits of |x| (finite, nonzero), ties to even, and E with
// |x| ≈ 0.d1…d18 × 10^E.
inline std::string Digits18(Extended x, int& exponent) {
  const mpq_class a = abs(Exact(x));
  // Start from an estimate of E and correct it until 10^(E-1) <= a < 10^E.
  exponent = static_cast<int>(std::floor(FloorLog2(a) * 0.30102999566398120)) + 1;
  while (a >= PowerOfTen(exponent)) ++exponent;
  while (a < PowerOfTen(exponent - 1)) --exponent;
  const mpq_class scaled = a * PowerOfTen(18 - exponent);
  mpz_class n = scaled.get_num() / scaled.get_den();
  const mpq_class rest = scaled - mpq_class(n);
  if (rest > mpq_class(1, 2) || (rest == mpq_class(1, 2) && mpz_odd_p(n.get_mpz_t()))) ++n;
  std::string digits = n.get_str();
  if (digits.size() > 18) {  // 999…9.5 rounded up to 10^18
    digits.pop_back();
    ++exponent;
  }
  return digits;
}

}  // namespace voltessa::reference
