// The portable 128-bit integer against GMP, on every host: the 32-bit
// targets compute all their native shortcuts with it, and a 64-bit build
// uses it only with VOLTESSA_PORTABLE_U128, so it is checked here directly.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "detail/u128.h"
#include "exact_reference.h"

namespace voltessa::detail {
namespace {

using reference::FromUint64;
using reference::ToUint64;

mpz_class Mpz(PortableU128 x) { return (FromUint64(x.High()) << 64) + FromUint64(x.Low()); }

// Operands where carries and the division's digit corrections happen:
// digits of all ones or all zeros, a top digit just past 2^31, and random
// ones.
std::uint64_t Operand(std::mt19937_64& rng) {
  constexpr std::uint64_t kDigits[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0x80000001, 0xFFFFFFFE,
                                       0xFFFFFFFF};
  switch (rng() % 3) {
    case 0: return (kDigits[rng() % 7] << 32) | kDigits[rng() % 7];
    case 1: return rng() >> (rng() % 64);
    default: return rng();
  }
}

TEST(PortableU128, MultiplyIsTheFullProduct) {
  std::mt19937_64 rng(128);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t a = Operand(rng), b = Operand(rng);
    ASSERT_EQ(Mpz(PortableMultiply(a, b)), FromUint64(a) * FromUint64(b)) << a << " × " << b;
    // Times a 64-bit number keeps the low 128 bits, as the built-in type.
    const PortableU128 wide(Operand(rng), a);
    const mpz_class low128 = (Mpz(wide) * FromUint64(b)) & ((mpz_class(1) << 128) - 1);
    ASSERT_EQ(Mpz(wide * b), low128) << wide.High() << ":" << a << " × " << b;
  }
}

TEST(PortableU128, DivideGivesQuotientAndRemainder) {
  std::mt19937_64 rng(64);
  for (int i = 0; i < 200000; ++i) {
    std::uint64_t d = Operand(rng);
    if (d == 0) d = 1;
    const PortableU128 n(Operand(rng) % d, Operand(rng));  // the quotient fits 64 bits
    std::uint64_t rest = ~0ull;
    const std::uint64_t q = PortableDivide(n, d, rest);
    const mpz_class exact = Mpz(n);
    ASSERT_EQ(FromUint64(q), exact / FromUint64(d)) << n.High() << ":" << n.Low() << " / " << d;
    ASSERT_EQ(FromUint64(rest), exact % FromUint64(d)) << n.High() << ":" << n.Low() << " % " << d;
  }
}

// Up to 10 × 2^64 - 1, the largest the division by ten takes: every high
// half, with low halves near the carries of L % 10 + 6H.
TEST(U128, DivideByTenBelowTenTimesTwoTo64) {
  std::mt19937_64 rng(10);
  for (std::uint64_t high = 0; high < 10; ++high) {
    for (int i = 0; i < 20000; ++i) {
      const auto k = static_cast<std::uint64_t>(i);
      const std::uint64_t low = k < 20 ? ~0ull - k : k < 40 ? k - 20 : Operand(rng);
      const u128 n = MakeU128(high, low);
      std::uint64_t rest = ~0ull;
      const std::uint64_t q = DivideByTen(n, rest);
      const mpz_class exact = (FromUint64(high) << 64) + FromUint64(low);
      ASSERT_EQ(FromUint64(q), exact / 10) << high << ":" << low;
      ASSERT_EQ(FromUint64(rest), exact % 10) << high << ":" << low;
    }
  }
}

TEST(PortableU128, ShiftsAddSubtractAndCompare) {
  std::mt19937_64 rng(32);
  const mpz_class modulus = mpz_class(1) << 128;
  for (int i = 0; i < 100000; ++i) {
    const PortableU128 a(Operand(rng), Operand(rng)), b(Operand(rng), Operand(rng));
    const int n = static_cast<int>(rng() % 128);
    const mpz_class za = Mpz(a), zb = Mpz(b);
    ASSERT_EQ(Mpz(a << n), (za << n) % modulus) << n;
    ASSERT_EQ(Mpz(a >> n), za >> n) << n;
    ASSERT_EQ(Mpz(a + b), (za + zb) % modulus);
    ASSERT_EQ(Mpz(a - b), (za - zb + modulus) % modulus);
    ASSERT_EQ(Mpz(a & b), za & zb);
    ASSERT_EQ(a < b, za < zb);
    ASSERT_EQ(a > b, za > zb);
    ASSERT_EQ(a == b, za == zb);
  }
}

}  // namespace
}  // namespace voltessa::detail
