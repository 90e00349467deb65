// The median of paired ratios (voltessa's time / the bare window's, one
// pair of starts at a time) with a distribution-free 95 % confidence
// interval: the order statistics around the middle rank, n/2 ± 1.96·√n/2.
// Pairs measured back to back share whatever the machine was doing, so
// their ratio is steadier than the ratio of two separate medians.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

struct RatioEstimate {
  double median = 0;
  double low = 0;   // the interval's bounds
  double high = 0;
  double HalfWidth() const { return (high - low) / 2; }
};

inline RatioEstimate EstimateRatio(std::vector<double> ratios) {
  std::sort(ratios.begin(), ratios.end());
  const std::size_t n = ratios.size();
  if (n == 0) return {};
  const double middle = n % 2 == 1 ? ratios[n / 2]
                                   : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
  const double spread = 1.96 * std::sqrt(static_cast<double>(n)) / 2;
  const auto rank = [&](double r) {
    return static_cast<std::size_t>(
        std::clamp(r, 0.0, static_cast<double>(n - 1)));
  };
  return {middle, ratios[rank(std::floor(n / 2.0 - spread))],
          ratios[rank(std::ceil(n / 2.0 + spread) - 1)]};
}
