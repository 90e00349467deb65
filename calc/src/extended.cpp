// Extended-precision arithmetic on top of GNU MPFR. This is the only file
// that includes <mpfr.h>: it defines, in one place, how an MPFR number
// stands for an x87 80-bit value and how every result is rounded to one.
#include "voltessa/extended.h"

#include <algorithm>
#include <bit>
#include <cstdint>  // before <mpfr.h>, which then declares the uintmax_t API
#include <cstring>
#include <mpfr.h>

#include "detail/extended_ops.h"
#include "detail/native.h"

namespace voltessa {
namespace {

// The 80-bit format in MPFR's terms, where a number is 0.1b…b × 2^EXP:
// a 64-bit significand, the largest finite value just below 2^16384, and
// the smallest subnormal 2^-16445 = 0.1 × 2^-16444. Results are rounded to
// nearest with ties to even, then Finish() rounds numbers below 2^-16382
// once more, to the bits a subnormal keeps.
constexpr mpfr_prec_t kPrecision = 64;
constexpr mpfr_exp_t kEmin = -16444;
constexpr mpfr_exp_t kEmax = 16384;
constexpr mpfr_rnd_t kRound = MPFR_RNDN;
// The weight of the significand's lowest bit for the smallest exponent
// field: value = significand × 2^(field - kLowBitOffset).
constexpr int kLowBitOffset = Extended::kLowBitOffset;

// MPFR's exponent range is per-thread global state; each operation sets
// the range it needs for its own duration and puts the caller's back:
// the extended range, or the widest one for exact intermediate steps.
class Range {
 public:
  Range(mpfr_exp_t emin, mpfr_exp_t emax) : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
  }
  ~Range() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  Range(const Range&) = delete;
  Range& operator=(const Range&) = delete;

 private:
  mpfr_exp_t emin_, emax_;
};
struct ExtendedRange : Range {
  ExtendedRange() : Range(kEmin, kEmax) {}
};
struct WidestRange : Range {
  WidestRange() : Range(mpfr_get_emin_min(), mpfr_get_emax_max()) {}
};

// An MPFR number of extended precision, holding an Extended exactly. Its
// significand lives inside the object (MPFR's custom interface), so the
// arithmetic takes no memory from the heap; GMP limbs of 64 or 32 bits
// hold the 64 bits.
static_assert(GMP_NUMB_BITS == 64 || GMP_NUMB_BITS == 32, "GMP without nails");
constexpr int kLimbs = 64 / GMP_NUMB_BITS;

class Value {
 public:
  Value() {
    mpfr_custom_init(limbs_, kPrecision);
    mpfr_custom_init_set(x_, MPFR_ZERO_KIND, 0, kPrecision, limbs_);
  }
  explicit Value(Extended e) : Value() { Set(e); }
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;
  mpfr_ptr get() { return x_; }

  void Set(Extended e) {
    if (e.IsNaN()) {
      mpfr_set_nan(x_);
    } else if (e.IsInf()) {
      mpfr_set_inf(x_, e.IsNegative() ? -1 : 1);
    } else if (e.IsZero()) {
      mpfr_set_zero(x_, e.IsNegative() ? -1 : 1);
    } else {
      const int field = e.Exponent() == 0 ? 1 : e.Exponent();
      mpfr_set_uj_2exp(x_, e.Significand(), field - kLowBitOffset, kRound);
      if (e.IsNegative()) mpfr_neg(x_, x_, kRound);
    }
  }

  // Rounds the exact-or-once-rounded result `ternary` describes into the
  // format (subnormals, overflow to infinity) and packs its bits; the
  // number keeps the packed value.
  Extended Finish(int ternary) {
    const bool negative = mpfr_signbit(x_);
    if (mpfr_nan_p(x_)) return Extended::FromBits(false, Extended::kMaxExponentField, 3ull << 62);
    if (mpfr_inf_p(x_)) return Extended::Infinity(negative);
    if (mpfr_zero_p(x_)) return Extended::FromBits(negative, 0, 0);
    // |x| = 0.significand × 2^EXP, so significand × 2^(EXP - 64).
    const long field = mpfr_get_exp(x_) - 64 + kLowBitOffset;
    std::uint64_t significand = limbs_[kLimbs - 1];
    if constexpr (kLimbs == 2) significand = (significand << 32) | limbs_[0];
    if (field >= 1) return Extended::FromBits(negative, field, significand);
    const Extended subnormal = RoundToSubnormal(negative, field, significand, ternary);
    Set(subnormal);
    return subnormal;
  }

  // The 64-bit result significand × 2^(field - kLowBitOffset), field < 1,
  // rounded to the subnormals' last place 2^(1 - kLowBitOffset). Done here
  // rather than by mpfr_subnormalize(), which takes a temporary number
  // from the heap. A tie in the 64 bits is a real tie only if they are
  // exact (`ternary` 0); otherwise the sign of `ternary` (of the signed
  // numbers: above or below the exact result) says on which side of it
  // the exact result lies. MPFR's range ends at the smallest subnormal,
  // so at most 63 bits go.
  static Extended RoundToSubnormal(bool negative, long field, std::uint64_t significand,
                                   int ternary) {
    const int shift = static_cast<int>(1 - field);  // 1..63
    const std::uint64_t rest = significand & ((1ull << shift) - 1);
    const std::uint64_t half = 1ull << (shift - 1);
    std::uint64_t kept = significand >> shift;
    const bool magnitude_below_exact = negative ? ternary > 0 : ternary < 0;
    if (rest > half || (rest == half && (magnitude_below_exact || (ternary == 0 && (kept & 1))))) {
      ++kept;  // 2^63 is the smallest normal number
    }
    return Extended::FromBits(negative, kept >> 63 ? 1 : 0, kept);
  }

 private:
  mp_limb_t limbs_[kLimbs];
  mpfr_t x_;
};

// Beyond ±9900 every scaling by a power of ten has overflowed or rounds to
// zero already (finite nonzero magnitudes lie within 3.6e-4951 ..
// 1.2e4932), so no larger power is ever needed.
constexpr int kBeyondRange = 9900;
// 5^9900 < 2^22988, since 9900 × log2(5) = 22987.09.
constexpr int kPowerOfFiveBits = 22988;
static_assert(kBeyondRange * 2.32192809489 < kPowerOfFiveBits);

// 5^k for 0 <= k <= kBeyondRange, exactly: an MPFR number of as many bits
// as it needs, its limbs in the object, so that even the largest takes no
// memory from the heap. Built by multiplying by the largest power of five
// a limb holds, 5^27 or 5^13.
class PowerOfFive {
 public:
  explicit PowerOfFive(int k) {
    constexpr int step = GMP_NUMB_BITS == 64 ? 27 : 13;
    mp_size_t n = 1;
    limbs_[0] = 1;
    for (; k > 0; k -= step) {
      mp_limb_t factor = 1;
      for (int i = 0; i < std::min(k, step); ++i) factor *= 5;
      if (const mp_limb_t carry = mpn_mul_1(limbs_, limbs_, n, factor)) limbs_[n++] = carry;
    }
    // MPFR wants the top bit of the top limb set: 0.1b…b × 2^exponent.
    const int shift = std::countl_zero(limbs_[n - 1]);
    if (shift > 0) mpn_lshift(limbs_, limbs_, n, static_cast<unsigned>(shift));
    const mpfr_prec_t bits = n * GMP_NUMB_BITS;
    mpfr_custom_init_set(x_, MPFR_REGULAR_KIND, bits - shift, bits, limbs_);
  }
  PowerOfFive(const PowerOfFive&) = delete;
  PowerOfFive& operator=(const PowerOfFive&) = delete;
  mpfr_srcptr get() const { return x_; }

 private:
  mp_limb_t limbs_[kPowerOfFiveBits / GMP_NUMB_BITS + 1];
  mpfr_t x_;
};

template <typename Op>
Extended Binary(Extended a, Extended b, Op op) {
  ExtendedRange range;
  Value x(a), y(b), r;
  return r.Finish(op(r.get(), x.get(), y.get(), kRound));
}

}  // namespace

// Conversions into extended are exact, so plain bit manipulation does.
Extended Extended::FromInt(std::int64_t value) noexcept {
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const Extended x = detail::FromUint64(magnitude);
  return value < 0 ? x.Negated() : x;
}

Extended Extended::FromDouble(double value) noexcept { return detail::native::FromDouble(value); }

// The common cases are computed natively (see detail/native.h); MPFR
// decides every case the native code does not claim.
double Extended::ToDouble() const noexcept {
  if (const auto d = detail::native::ToDouble(*this)) return *d;
  Value x(*this);
  // mpfr_get_d rounds correctly into the double format itself, subnormal
  // doubles included, and gives infinity past the largest finite double.
  return mpfr_get_d(x.get(), kRound);
}

Extended operator+(Extended a, Extended b) noexcept { return Binary(a, b, mpfr_add); }
Extended operator*(Extended a, Extended b) noexcept {
  if (const auto r = detail::native::Multiply(a, b)) return *r;
  return Binary(a, b, mpfr_mul);
}

Extended operator/(Extended a, Extended b) noexcept {
  if (const auto r = detail::native::Divide(a, b)) return *r;
  return Binary(a, b, mpfr_div);
}

bool operator==(Extended a, Extended b) noexcept {
  Value x(a), y(b);
  return mpfr_equal_p(x.get(), y.get());
}

namespace detail {

Extended TimesTenPlus(Extended value, int digit) noexcept {
  if (const auto r = native::TimesTenPlus(value, digit)) return *r;
  ExtendedRange range;
  Value r(value);
  r.Finish(mpfr_mul_ui(r.get(), r.get(), 10, kRound));
  return r.Finish(mpfr_add_ui(r.get(), r.get(), static_cast<unsigned>(digit), kRound));
}

Extended ScaleByPowerOfTen(Extended value, int power) noexcept {
  if (power == 0 || !value.IsFinite() || value.IsZero()) return value;
  // Powers of ten up to 10^27 are exact in 64 bits (5^27 < 2^64), so one
  // correctly rounded multiplication or division is the exact scaling
  // rounded once.
  if (power >= -27 && power <= 27) {
    const int k = power < 0 ? -power : power;
    std::uint64_t five = 1;
    for (int i = 0; i < k; ++i) five *= 5;
    const Extended f = FromUint64(five);  // 10^k = 5^k × 2^k
    const Extended ten = Extended::FromBits(false, f.Exponent() + k, f.Significand());
    return power > 0 ? value * ten : value / ten;
  }
  // Far outside the range no power of ten is needed: a magnitude below
  // 2^-16450 rounds to zero, one above 2^16388 has overflowed. The bounds
  // of log2 |value × 10^power| come from the exponent field, so a margin
  // of four bits covers the rounding of power × log2(10).
  constexpr double kLog2Of10 = 3.32192809488736234787;
  const int field = value.Exponent();
  const double at_most = (field == 0 ? -16382 : field - Extended::kExponentBias + 1) +
                         power * kLog2Of10;
  const double at_least = (field == 0 ? -16445 : field - Extended::kExponentBias) +
                          power * kLog2Of10;
  if (at_most < -16450) return Extended::FromBits(value.IsNegative(), 0, 0);
  if (at_least > 16388) return Extended::Infinity(value.IsNegative());
  // Clamping keeps the answer and bounds the size of the power of ten.
  power = std::clamp(power, -kBeyondRange, kBeyondRange);
  const int k = power < 0 ? -power : power;
  Value r;
  int ternary = 0;
  {
    // 10^k = 5^k × 2^k. In the widest range the product or quotient by 5^k
    // is rounded once to 64 bits and the factor 2^k is exact, whatever the
    // exponents on the way.
    WidestRange widest;
    Value x(value);
    const PowerOfFive five(k);
    ternary = power > 0 ? mpfr_mul(r.get(), x.get(), five.get(), kRound)
                        : mpfr_div(r.get(), x.get(), five.get(), kRound);
    mpfr_mul_2si(r.get(), r.get(), power > 0 ? k : -k, kRound);
  }
  // Then into the extended range as that one rounding would have landed:
  // overflow, underflow and, in Finish, the subnormals.
  ExtendedRange range;
  return r.Finish(mpfr_check_range(r.get(), ternary, kRound));
}

Decimal18 ToDecimal18(Extended value) noexcept {
  if (const auto d = native::ToDecimal18(value)) return *d;
  Value x(value);
  mpfr_abs(x.get(), x.get(), kRound);
  char text[18 + 2];
  mpfr_exp_t exponent = 0;
  // mpfr_get_str rounds the exact binary value to 18 digits, ties to even.
  mpfr_get_str(text, &exponent, 10, 18, x.get(), kRound);
  Decimal18 d;
  std::memcpy(d.digits.data(), text, d.digits.size());
  d.exponent = static_cast<int>(exponent);
  return d;
}

}  // namespace detail
}  // namespace voltessa
