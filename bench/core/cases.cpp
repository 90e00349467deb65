/*
 * Builds the benchmark inputs on first use and returns the same list on each call.
 */
#include "cases.h"

namespace voltessa::bench {
namespace {

std::u16string Digits(std::size_t count) {
  std::u16string digits(count, u'0');
  for (std::size_t i = 0; i < count; ++i) digits[i] = u"1234567890"[i % 10];
  return digits;
}

}  // namespace

const std::vector<Case>& BenchmarkCases() {
  // Static because main's benchmark lambdas hold references to these elements until the run ends.
  static const std::vector<Case> cases = {
      {"defaults", u"1000", u"10", u"0.5"},
      {"price40", u"1000", u"10", u"0." + Digits(40)},
      {"paste_1mb_fraction", u"1000", u"10", u"0." + Digits(1'000'000)},
      {"paste_1mb_integer", u"1000", u"10", Digits(1'000'000)},
  };
  return cases;
}

}  // namespace voltessa::bench
