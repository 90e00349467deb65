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

}  // namespace voltessa::fuzz
