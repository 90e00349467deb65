// Small helpers shared by the core tests.
#pragma once

#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "voltessa/extended.h"
#include "voltessa/utf.h"

namespace voltessa {

// Readable failure output: UTF-16 strings as UTF-8, Extended as its bits.
inline void PrintTo(const std::u16string& s, std::ostream* os) {
  *os << '"' << ToUtf8(s) << '"';
}
inline void PrintTo(const Extended& x, std::ostream* os) {
  char text[64];
  std::snprintf(text, sizeof text, "%c%04x:%016llx", x.IsNegative() ? '-' : '+',
                x.Exponent(), static_cast<unsigned long long>(x.Significand()));
  *os << text;
}

// The same value, bit for bit (unlike ==, which equates -0 and +0).
inline bool SameBits(Extended a, Extended b) {
  return a.IsNegative() == b.IsNegative() && a.Exponent() == b.Exponent() &&
         a.Significand() == b.Significand();
}

inline bool IsAscii(std::u16string_view s) {
  for (const char16_t c : s) {
    if (c >= 0x80) return false;
  }
  return true;
}

inline Extended Ext(long long n) { return Extended::FromInt(n); }
inline Extended Ext(double d) { return Extended::FromDouble(d); }

}  // namespace voltessa
