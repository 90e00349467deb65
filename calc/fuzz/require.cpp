#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "checks.h"
#include "voltessa/utf.h"

namespace voltessa::fuzz {

void Require(bool ok, const char* what, std::u16string_view detail) {
  if (ok) return;
  std::fprintf(stderr, "invariant broken: %s\n  [%s]\n", what, ToUtf8(detail).c_str());
  std::abort();
}

bool IsPlainSeparator(char16_t c) {
  return !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'e' &&
         c != u'E' && c != u' ';
}

bool SameBits(Extended a, Extended b) {
  return a.IsNegative() == b.IsNegative() && a.Exponent() == b.Exponent() &&
         a.Significand() == b.Significand();
}

bool IsAscii(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

}  // namespace voltessa::fuzz
