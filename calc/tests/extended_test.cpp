// Extended arithmetic against the exact reference, and the format's edges.
#include <gtest/gtest.h>

#include "detail/extended_ops.h"
#include "exact_reference.h"
#include "random_extended.h"
#include "test_support.h"

namespace voltessa {
namespace {

namespace ref = reference;

// The sign IEEE gives an exactly-zero sum or product.
Extended Zero(bool negative) { return Extended::FromBits(negative, 0, 0); }

// Each result is computed exactly in rationals and rounded once, then compared bit for bit, so a
// double rounding or a wrong zero sign in the operators shows up.
TEST(Extended, ArithmeticMatchesExactReference) {
  RandomExtended random(20161231);
  for (int i = 0; i < 20000; ++i) {
    const Extended a = random.Next(), b = random.Next();
    const mpq_class qa = ref::Exact(a), qb = ref::Exact(b);
    const mpq_class sum = qa + qb, product = qa * qb;
    // A rational has no signed zero, so the sign is supplied here: only -0 + -0 gives -0, while x
    // + (-x) gives +0.
    const Extended want_sum = sum == 0 ? Zero(a.IsNegative() && b.IsNegative())
                                       : ref::RoundToExtended(sum);
    const bool product_negative = a.IsNegative() != b.IsNegative();
    const Extended want_product =
        product == 0 ? Zero(product_negative) : ref::RoundToExtended(product);
    ASSERT_PRED2(SameBits, a + b, want_sum) << testing::PrintToString(a) << " + "
                                            << testing::PrintToString(b);
    ASSERT_PRED2(SameBits, a * b, want_product) << testing::PrintToString(a) << " * "
                                                << testing::PrintToString(b);
    // GMP cannot divide by zero, so such pairs are skipped. A quotient is exactly zero only when a
    // is; one that merely underflows goes through RoundToExtended, which keeps its sign.
    if (!b.IsZero()) {
      const mpq_class quotient = qa / qb;
      const Extended want = quotient == 0 ? Zero(product_negative)
                                          : ref::RoundToExtended(quotient);
      ASSERT_PRED2(SameBits, a / b, want) << testing::PrintToString(a) << " / "
                                          << testing::PrintToString(b);
    }
    // Compares by value, so the reference's +0 for an exact zero also matches a result of -0.
    ASSERT_EQ(a.ToDouble(), ref::RoundToDouble(qa)) << testing::PrintToString(a);
  }
}

TEST(Extended, DoublesWidenExactly) {
  for (double d : {0.1, -0.0, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308}) {
    const Extended x = Ext(d);
    EXPECT_EQ(ref::Exact(x), mpq_class(d)) << d;
    EXPECT_EQ(x.ToDouble(), d);
    // -0.0 equals 0.0 both as a rational and under ==, so only this check sees a lost sign.
    EXPECT_EQ(std::signbit(x.ToDouble()), std::signbit(d));
  }
  EXPECT_TRUE(Ext(HUGE_VAL).IsInf());
  EXPECT_TRUE(Ext(std::nan("")).IsNaN());
}

TEST(Extended, RangeEdges) {
  const Extended min_subnormal = Extended::FromBits(false, 0, 1);
  const Extended min_normal = Extended::FromBits(false, 1, 1ull << 63);
  const Extended half = Ext(0.5), two = Ext(2LL);
  // Halving the smallest subnormal is a tie between 0 and it: even is 0.
  EXPECT_PRED2(SameBits, min_subnormal * half, Ext(0.0));
  EXPECT_PRED2(SameBits, min_subnormal.Negated() * half, Ext(-0.0));
  // Fields 0 and 1 give the lowest bit the same weight, so halving 2^63 to 2^62 only moves the top
  // bit down and loses nothing. The next check goes back up, where the set top bit requires field
  // 1.
  EXPECT_PRED2(SameBits, min_normal * half, Extended::FromBits(false, 0, 1ull << 62));
  EXPECT_PRED2(SameBits, Extended::FromBits(false, 0, 1ull << 62) * two, min_normal);
  EXPECT_TRUE((Extended::Max() + Extended::Max()).IsInf());
  EXPECT_TRUE((Extended::Max().Negated() * two).IsNegative());
  EXPECT_TRUE((Extended::Infinity() * Ext(0.0)).IsNaN());
  // Extended subnormals all round to double zero.
  EXPECT_EQ(min_normal.ToDouble(), 0.0);
  EXPECT_TRUE(std::isinf(Extended::Max().ToDouble()));
}

TEST(Extended, ScaleByPowerOfTenRoundsOnce) {
  RandomExtended random(7);
  for (int i = 0; i < 3000; ++i) {
    const Extended x = detail::FromUint64(random.rng()() >> (random.rng()() % 64));
    // Powers run from -5000 to 4999, past both ends of the range, so overflow, subnormals and
    // underflow to zero can all occur.
    const int power = static_cast<int>(random.rng()() % 10000) - 5000;
    const mpq_class exact = ref::Exact(x) * ref::PowerOfTen(power);
    // The power of ten is never zero, so an exact zero means x itself was zero and must come back
    // unchanged.
    const Extended want = exact == 0 ? x : ref::RoundToExtended(exact);
    ASSERT_PRED2(SameBits, detail::ScaleByPowerOfTen(x, power), want)
        << testing::PrintToString(x) << " e" << power;
  }
  // The reference would have to build 10^2000000000 in full, so these extremes are checked only
  // for the kind of result.
  EXPECT_TRUE(detail::ScaleByPowerOfTen(Ext(1LL), 2000000000).IsInf());
  EXPECT_TRUE(detail::ScaleByPowerOfTen(Ext(1LL), -2000000000).IsZero());
}

TEST(Extended, Decimal18MatchesExactReference) {
  RandomExtended random(42);
  for (int i = 0; i < 20000; ++i) {
    const Extended x = random.Next();
    // Digits18 needs a nonzero value: zero has no leading digit and no logarithm to estimate the
    // exponent from.
    if (x.IsZero()) continue;
    int want_exponent;
    const std::string want = ref::Digits18(x, want_exponent);
    const detail::Decimal18 got = detail::ToDecimal18(x);
    ASSERT_EQ(std::string(got.digits.begin(), got.digits.end()), want)
        << testing::PrintToString(x);
    // The exponent belongs to 0.d1…d18, so 1 is the digit 1 with seventeen zeros and exponent 1,
    // not 0. A carry to 10^18 also raises it by one.
    ASSERT_EQ(got.exponent, want_exponent) << testing::PrintToString(x);
  }
}

}  // namespace
}  // namespace voltessa
