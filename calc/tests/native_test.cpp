// The native shortcuts at the edges of what each one claims: every
// exponent around each of their guards, with significands that round up,
// down and to even, against the exact reference. A shortcut may leave a
// case to MPFR (nullopt), but what it returns must be right.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "detail/native.h"
#include "exact_reference.h"
#include "random_extended.h"
#include "test_support.h"

namespace voltessa {
namespace {

namespace ref = reference;
namespace native = detail::native;

constexpr int kBias = Extended::kExponentBias;
constexpr int kLowBit = Extended::kLowBitOffset;

// Significands that decide roundings: powers of two, all ones (a carry
// into the next exponent), and the halfway points of a double's 53 bits.
const std::vector<std::uint64_t> kSignificands = {
    1ull << 63,         ~0ull,              (1ull << 63) | 1,   0xC000000000000000ull,
    0xFFFFFFFFFFFFF800, 0xFFFFFFFFFFFFFC00, 0x8000000000000400, 0x8000000000000C00,
    0x8000000000000401, 0xAAAAAAAAAAAAAAAB, 0x9E3779B97F4A7C15, 0xFFFFFFFFFFFFFFF0};

std::vector<Extended> Around(int first_field, int last_field) {
  std::vector<Extended> values;
  for (int field = first_field; field <= last_field; ++field) {
    if (field < 1 || field > 0x7FFE) continue;
    for (std::uint64_t sig : kSignificands) {
      values.push_back(Extended::FromBits(false, static_cast<std::uint16_t>(field), sig));
      values.push_back(Extended::FromBits(true, static_cast<std::uint16_t>(field), sig));
    }
  }
  return values;
}

Extended Rounded(const mpq_class& exact, bool negative) {
  return ref::RoundToExtended(exact, negative);
}

std::string Show(Extended a, Extended b) {
  return testing::PrintToString(a) + ", " + testing::PrintToString(b);
}

// Products and quotients whose result lands on the lowest and highest
// exponent fields, and one past them: subnormal, normal, infinite.
TEST(NativeShortcuts, MultiplyAndDivideAtTheEndsOfTheRange) {
  std::vector<std::pair<Extended, Extended>> cases;
  const std::vector<Extended> near_one = Around(kBias - 2, kBias + 1);
  for (Extended small : Around(1, 3)) {
    for (Extended one : near_one) cases.emplace_back(small, one);
  }
  for (Extended big : Around(0x7FFC, 0x7FFE)) {
    for (Extended one : near_one) cases.emplace_back(big, one);
  }
  for (const auto& [a, b] : cases) {
    const bool negative = a.IsNegative() != b.IsNegative();
    const Extended product = Rounded(ref::Exact(a) * ref::Exact(b), negative);
    const Extended quotient = Rounded(ref::Exact(a) / ref::Exact(b), negative);
    if (const auto r = native::Multiply(a, b)) {
      ASSERT_PRED2(SameBits, *r, product) << Show(a, b);
    }
    if (const auto r = native::Divide(a, b)) {
      ASSERT_PRED2(SameBits, *r, quotient) << Show(a, b);
    }
    ASSERT_PRED2(SameBits, a * b, product) << Show(a, b);
    ASSERT_PRED2(SameBits, a / b, quotient) << Show(a, b);
  }
}

// value × 10 + digit for values whose product has a last place of 2^-3
// to 2^8: below 2^5 the digit can change the rounding, from there on not.
TEST(NativeShortcuts, TimesTenPlusAroundTheLastPlaceWhereTheDigitCounts) {
  int claimed = 0;
  for (Extended v : Around(kLowBit - 8, kLowBit + 6)) {
    if (v.IsNegative()) continue;
    for (int digit = 0; digit <= 9; ++digit) {
      const Extended times_ten = ref::RoundToExtended(ref::Exact(v) * 10);
      const Extended want = ref::RoundToExtended(ref::Exact(times_ten) + digit);
      if (const auto r = native::TimesTenPlus(v, digit)) {
        ++claimed;
        ASSERT_PRED2(SameBits, *r, want) << testing::PrintToString(v) << " digit " << digit;
      }
      ASSERT_PRED2(SameBits, detail::TimesTenPlus(v, digit), want)
          << testing::PrintToString(v) << " digit " << digit;
    }
  }
  EXPECT_GT(claimed, 0);  // the shortcut is taken at all
}

// Around the smallest and largest normal double, where the rounded
// significand may carry into an exponent the double does not have.
TEST(NativeShortcuts, ToDoubleAtTheEndsOfTheDoubleRange) {
  std::vector<Extended> values = Around(kBias - 1022 - 2, kBias - 1022 + 2);
  for (Extended x : Around(kBias + 1023 - 2, kBias + 1023 + 2)) values.push_back(x);
  for (Extended x : values) {
    const double want = ref::RoundToDouble(ref::Exact(x));
    if (const auto d = native::ToDouble(x)) {
      ASSERT_EQ(voltessa::detail::BitCast<std::uint64_t>(*d), voltessa::detail::BitCast<std::uint64_t>(want))
          << testing::PrintToString(x);
    }
    ASSERT_EQ(voltessa::detail::BitCast<std::uint64_t>(x.ToDouble()), voltessa::detail::BitCast<std::uint64_t>(want))
        << testing::PrintToString(x);
  }
}

// Every binary exponent a double has, subnormals included.
TEST(NativeShortcuts, FromDoubleIsExactForEveryExponent) {
  for (int e = -1074; e <= 1023; ++e) {
    for (double d : {std::ldexp(1.0, e), std::ldexp(1.5, e), std::ldexp(1.0 - 0x1p-53, e + 1)}) {
      if (!std::isfinite(d) || d == 0) continue;
      ASSERT_EQ(ref::Exact(Extended::FromDouble(d)), mpq_class(d)) << d;
      ASSERT_EQ(ref::Exact(Extended::FromDouble(-d)), mpq_class(-d)) << d;
    }
  }
}

// The fixed-point digits claim value = significand × 2^q for q in
// -124..63; the fields around both ends of that window.
TEST(NativeShortcuts, Decimal18AroundTheFixedPointWindow) {
  std::vector<Extended> values = Around(kLowBit - 124 - 3, kLowBit - 124 + 3);
  for (Extended x : Around(kLowBit + 63 - 3, kLowBit + 63 + 3)) values.push_back(x);
  for (Extended x : Around(kLowBit - 66, kLowBit - 62)) values.push_back(x);
  for (Extended x : values) {
    int want_exponent;
    const std::string want = ref::Digits18(x, want_exponent);
    if (const auto d = native::ToDecimal18(x)) {
      ASSERT_EQ(std::string(d->digits.begin(), d->digits.end()), want) << testing::PrintToString(x);
      ASSERT_EQ(d->exponent, want_exponent) << testing::PrintToString(x);
    }
  }
}

// The 18 digits as one integer claim every magnitude from 1/8 to below
// 2^64: each exponent field from below that window to past it, the
// significands that decide roundings, and random ones, against the exact
// reference; inside the window the shortcut must answer.
TEST(NativeShortcuts, Decimal18IntegerOverItsWindow) {
  std::vector<Extended> values = Around(kLowBit - 70, kLowBit + 3);
  RandomExtended random(18);
  for (int i = 0; i < 20000; ++i) {
    const int field = kLowBit - 70 + static_cast<int>(random.rng()() % 74);
    values.push_back(Extended::FromBits(random.rng()() & 1, static_cast<std::uint16_t>(field),
                                        random.rng()() | (1ull << 63)));
  }
  const mpq_class low(1, 8), high("18446744073709551616");
  for (Extended x : values) {
    const mpq_class magnitude = abs(ref::Exact(x));
    const auto d = native::ToDecimal18Integer(x);
    const bool inside = magnitude >= low && magnitude < high;
    ASSERT_TRUE(d.has_value() || !inside) << testing::PrintToString(x);
    if (!d) continue;
    int want_exponent;
    const std::string want = ref::Digits18(x, want_exponent);
    ASSERT_EQ(std::to_string(d->digits), want) << testing::PrintToString(x);
    ASSERT_EQ(d->exponent, want_exponent) << testing::PrintToString(x);
  }
}

// The digit writer against snprintf: every value of the lowest and the
// highest ten thousand, and of every lane's edges, then a stride through
// the rest; and counts from 1 to 19 with and without leading zeros.
TEST(NativeShortcuts, WriteDigitsAsPrintfWritesThem) {
  const auto expect = [](std::uint64_t v, int count) {
    char want[24], got[24] = {};
    std::snprintf(want, sizeof want, "%0*llu", count, static_cast<unsigned long long>(v));
    native::WriteDigits(v, count, got);
    ASSERT_EQ(std::string(got, static_cast<std::size_t>(count)), want) << v << " in " << count;
  };
  for (std::uint64_t v = 0; v < 10000; ++v) {
    expect(v, 8);
    expect(99999999 - v, 8);
    expect(v * 10000 + 9999, 8);
    expect(v * 10000, 8);
  }
  for (std::uint64_t v = 0; v < 100000000; v += 997) expect(v, 8);
  std::uint64_t power = 1;
  for (int count = 1; count <= 19; ++count, power *= 10) {
    for (const std::uint64_t v : {std::uint64_t{0}, power - 1, power / 3, power * 9 + power - 1}) {
      if (v < power * 10) expect(v, count);
    }
  }
}

}  // namespace
}  // namespace voltessa
