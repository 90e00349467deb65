// The core against the host's own x87 unit, where the host has one: the
// same bits in, the same bits out, for a million random operands. On other
// hosts the test says so and skips; it never passes silently.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "detail/extended_ops.h"
#include "random_extended.h"
#include "test_support.h"

namespace voltessa {
namespace {

#if LDBL_MANT_DIG == 64 && (defined(__x86_64__) || defined(__i386__))
constexpr bool kHostHasX87 = true;
#else
constexpr bool kHostHasX87 = false;
#endif

// The x87 layout, in memory: the significand's 8 bytes, then sign and
// exponent in 2 bytes, both little-endian (x86 is), padded to 12 or 16
// bytes. Only an x87 host runs these; elsewhere `long double` may be
// 8 bytes (armhf) or big-endian (s390x), and the test skips.
constexpr std::size_t kX87Bytes = 10;
static_assert(!kHostHasX87 || std::endian::native == std::endian::little);
struct X87Bytes {
  unsigned char bytes[sizeof(long double) < kX87Bytes ? kX87Bytes : sizeof(long double)] = {};
};

long double Native(Extended x) {
  X87Bytes image;
  const std::uint64_t sig = x.Significand();
  const std::uint16_t se = static_cast<std::uint16_t>((x.IsNegative() ? 0x8000 : 0) | x.Exponent());
  std::memcpy(image.bytes, &sig, 8);
  std::memcpy(image.bytes + 8, &se, 2);
  long double n;
  std::memcpy(&n, image.bytes, sizeof n);
  return n;
}

Extended FromNative(long double n) {
  X87Bytes image;
  std::memcpy(image.bytes, &n, sizeof n);
  std::uint64_t sig;
  std::uint16_t se;
  std::memcpy(&sig, image.bytes, 8);
  std::memcpy(&se, image.bytes + 8, 2);
  return Extended::FromBits(se >> 15, se & 0x7FFF, sig);
}

bool SameResult(Extended ours, long double native) {
  const Extended theirs = FromNative(native);
  return (ours.IsNaN() && theirs.IsNaN()) || SameBits(ours, theirs);
}

TEST(X87Differential, MillionRandomOperations) {
  if (!kHostHasX87) GTEST_SKIP() << "this host has no x87 80-bit long double";
  RandomExtended random(0x87);
  long mismatches = 0;
  for (int i = 0; i < 1000000; ++i) {
    const Extended a = random.Next(), b = random.Next();
    const volatile long double na = Native(a), nb = Native(b);
    mismatches += !SameResult(a * b, na * nb);
    mismatches += !SameResult(a + b, na + nb);
    const double d = a.ToDouble(), nd = static_cast<double>(na);
    mismatches += std::memcmp(&d, &nd, sizeof d) != 0;
    if (!a.IsZero()) {
      // glibc prints the exact binary value, rounded to nearest-even.
      char text[64];
      std::snprintf(text, sizeof text, "%.17Le", static_cast<long double>(na));
      const char* t = text + (text[0] == '-');
      const detail::Decimal18 ours = detail::ToDecimal18(a);
      const std::string digits = std::string(1, t[0]) + std::string(t + 2, 17);
      const int exponent = std::atoi(t + 20) + 1;
      mismatches += digits != std::string(ours.digits.begin(), ours.digits.end()) ||
                    exponent != ours.exponent;
    }
    if (mismatches > 0) {
      ADD_FAILURE() << "first mismatch at " << testing::PrintToString(a) << ", "
                    << testing::PrintToString(b);
      break;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace voltessa
