// The headers promise that Extended's operations, IntFromText,
// FloatFromText and CalculateCostFigures never take memory from the heap.
// This program counts every malloc, calloc and realloc of the process
// (MPFR's and GMP's included) while the calls run. A program of its own, since it replaces the C library's allocator
// entry points; not built under the sanitizers, which replace them too.
#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>

#include "random_extended.h"
#include "test_support.h"
#include "voltessa/cost.h"
#include "voltessa/number_text.h"

#if defined(__SANITIZE_ADDRESS__)
#define VOLTESSA_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VOLTESSA_COUNT_ALLOCATIONS 0
#endif
#endif
#if !defined(VOLTESSA_COUNT_ALLOCATIONS) && defined(__GLIBC__)
#define VOLTESSA_COUNT_ALLOCATIONS 1
#endif
// Elsewhere (Windows' C runtime) malloc cannot be wrapped this way.
#if !defined(VOLTESSA_COUNT_ALLOCATIONS)
#define VOLTESSA_COUNT_ALLOCATIONS 0
#endif

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

#if VOLTESSA_COUNT_ALLOCATIONS
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t n) {
  allocations += counting;
  return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
  allocations += counting;
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
  allocations += counting;
  return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
}
#endif

namespace voltessa {
namespace {

// The number of heap allocations `run` makes.
template <typename F>
long Allocations(F run) {
  allocations = 0;
  counting = true;
  run();
  counting = false;
  return allocations;
}

class NoHeap : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!VOLTESSA_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations cannot be counted here";
  }
};

TEST_F(NoHeap, CountingSeesAnAllocation) {
  EXPECT_GT(Allocations([] { std::string s(100, 'x'); }), 0);
}

TEST_F(NoHeap, ExtendedOperations) {
  RandomExtended random(11);
  for (int i = 0; i < 2000; ++i) {
    const Extended a = random.Next(), b = random.Next();
    volatile double sink = 0;
    EXPECT_EQ(Allocations([&] {
                const Extended r = (a + b) * a / b;
                sink = r.ToDouble() + Extended::FromInt(i).ToDouble() +
                       Extended::FromDouble(sink).ToDouble() + (a == b);
              }),
              0)
        << testing::PrintToString(a) << ", " << testing::PrintToString(b);
  }
}

TEST_F(NoHeap, Readers) {
  for (const char16_t* text : {u"  42", u"$FFFFFFFF", u"-2147483648", u"99999999999"}) {
    EXPECT_EQ(Allocations([&] { (void)IntFromText(text); }), 0) << ToUtf8(text);
  }
  // Decimal exponents within ±27, fraction digits included, where the
  // power of ten fits 64 bits, and beyond up to the largest one scaled
  // (±9900, the decimal exponent clamped); texts whose digits pass 2^64
  // and go through extended arithmetic.
  const std::u16string far_below = u"0." + std::u16string(5000, u'0') + u"7e-4999";
  for (const std::u16string text :
       {u"0.5", u" -123456.789e3 ", u"1e27", u"1e-27", u"0.000000000000000000000000001",
        u"1e28", u"0.5e-30", u"1e300", u"1.18973149535723176502e4932", u"1e4933",
        u"3.6e-4951", u"123456789012345678901234567890e-4999", far_below.c_str(),
        u"184467440737095516219999", u"9999999999999999999999999.99", u".", u"1.2.3"}) {
    EXPECT_EQ(Allocations([&] { (void)FloatFromText(text, u'.'); }), 0) << ToUtf8(text);
  }
}

// Every outcome, prices whose power of ten needs more than 64 bits, and
// prices whose digits overflow a double.
TEST_F(NoHeap, CostFigures) {
  const std::u16string huge = u"1" + std::u16string(290, u'0');  // the daily cost overflows
  struct Inputs {
    std::u16string power, hours, price;
  };
  for (const Inputs& in : std::initializer_list<Inputs>{
           {u"1000", u"10", u"0.5"}, {u"18913", u"5", u"1.22193"}, {u"$3E8", u"24", u"1e27"},
           {u"1000", u"10", u"0.000000000000000000000000001"}, {u"1000", u"10", u"0.5e-26"},
           {u"1000", u"10", u"1e28"}, {u"1000", u"10", u"0.5e-30"}, {u"1000", u"10", u"1e300"},
           {u"2147483647", u"2147483647", huge}, {u"1", u"1", std::u16string(310, u'9')},
           {u"", u"10", u"0.5"}, {u"1.5", u"10", u"0.5"}, {u"1000", u"x", u"0.5"},
           {u"1000", u"10", u"0.5.1"}}) {
    EXPECT_EQ(Allocations([&] { (void)CalculateCostFigures(in.power, in.hours, in.price, {}); }),
              0)
        << ToUtf8(in.power + u"|" + in.hours + u"|" + in.price.substr(0, 20));
  }
}

}  // namespace
}  // namespace voltessa
