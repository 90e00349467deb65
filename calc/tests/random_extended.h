// Random extended values for the differential tests, weighted towards the
// places where rounding goes wrong: the ends of the range, subnormals,
// values near 1, and significands full of ones or zeros.
#pragma once

#include <cstdint>
#include <random>

#include "voltessa/extended.h"

namespace voltessa {

class RandomExtended {
 public:
  explicit RandomExtended(std::uint64_t seed) : rng_(seed) {}

  Extended Next() {
    const std::uint16_t field = Field();
    std::uint64_t sig = Significand();
    sig = field == 0 ? sig >> (1 + rng_() % 63) : sig | (1ull << 63);
    return Extended::FromBits(rng_() & 1, field, sig);
  }

  std::mt19937_64& rng() { return rng_; }

 private:
  std::uint16_t Field() {
    switch (rng_() % 6) {
      case 0: return static_cast<std::uint16_t>(rng_() % 0x7FFF);      // anywhere
      case 1: return static_cast<std::uint16_t>(rng_() % 70);          // bottom
      case 2: return static_cast<std::uint16_t>(0x7FFE - rng_() % 70);  // top
      default: return static_cast<std::uint16_t>(Extended::kExponentBias - 130 + rng_() % 260);  // near 1
    }
  }
  std::uint64_t Significand() {
    switch (rng_() % 4) {
      case 0: return ~0ull << (rng_() % 64);  // runs of ones, then zeros
      case 1: return (1ull << 63) | (rng_() % 16);
      default: return rng_();
    }
  }

  std::mt19937_64 rng_;
};

}  // namespace voltessa
