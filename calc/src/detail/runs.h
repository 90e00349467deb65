// Finding runs of ASCII characters and of decimal digits in UTF-16 text,
// four code units at a time, and of digits in ASCII bytes, eight at a
// time. Pasted text can be a megabyte long, and these scans are the whole
// cost of reading it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace voltessa::detail {

constexpr std::uint64_t kLanes = 0x0001000100010001ull;  // one in each 16-bit lane

inline std::uint64_t Load4(const char16_t* p) {
  std::uint64_t x;
  std::memcpy(&x, p, sizeof x);
  return x;
}

// All four units below U+0080. Lane order does not matter here.
constexpr bool AllAscii(std::uint64_t x) { return (x & (0xFF80 * kLanes)) == 0; }

// All four units in "0".."9": each lane is 0x30..0x3F, and adding 6 keeps
// it below 0x40 (lanes never carry into each other: 0x3F + 6 < 0x10000).
constexpr bool AllDigits(std::uint64_t x) {
  return (x & (0xFFF0 * kLanes)) == 0x30 * kLanes && ((x + 6 * kLanes) & (0x40 * kLanes)) == 0;
}

// The first position at or after `p` where pred(unit) fails.
template <bool (*All4)(std::uint64_t), typename Pred>
const char16_t* SkipWhile(const char16_t* p, const char16_t* end, Pred pred) {
  while (end - p >= 4 && All4(Load4(p))) p += 4;
  while (p != end && pred(*p)) ++p;
  return p;
}

inline const char16_t* SkipAscii(const char16_t* p, const char16_t* end) {
  return SkipWhile<AllAscii>(p, end, [](char16_t c) { return c < 0x80; });
}

inline const char16_t* SkipDigits(const char16_t* p, const char16_t* end) {
  return SkipWhile<AllDigits>(p, end, [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// The same for bytes: each byte 0x30..0x3F, and 0x3F + 6 < 0x100.
constexpr std::uint64_t kByteLanes = 0x0101010101010101ull;
constexpr bool AllDigitBytes(std::uint64_t x) {
  return (x & (0xF0 * kByteLanes)) == 0x30 * kByteLanes &&
         ((x + 6 * kByteLanes) & (0x40 * kByteLanes)) == 0;
}

inline const char* SkipDigits(const char* p, const char* end) {
  while (end - p >= 8) {
    std::uint64_t x;
    std::memcpy(&x, p, sizeof x);
    if (!AllDigitBytes(x)) break;
    p += 8;
  }
  while (p != end && *p >= '0' && *p <= '9') ++p;
  return p;
}

// Writes n ASCII units as bytes (n must be a run SkipAscii found).
inline char* NarrowAscii(const char16_t* p, std::size_t n, char* out) {
  if constexpr (std::endian::native == std::endian::little) {
    for (; n >= 4; n -= 4, p += 4, out += 4) {
      const std::uint64_t x = Load4(p);
      const auto bytes = static_cast<std::uint32_t>(
          (x & 0xFF) | ((x >> 8) & 0xFF00) | ((x >> 16) & 0xFF0000) | ((x >> 24) & 0xFF000000));
      std::memcpy(out, &bytes, 4);
    }
  }
  for (; n > 0; --n) *out++ = static_cast<char>(*p++);
  return out;
}

}  // namespace voltessa::detail
