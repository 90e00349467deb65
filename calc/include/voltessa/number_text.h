// Reading numbers from typed text and writing them back, with fixed rules
// that do not depend on the C library or the host's locale machinery.
//
//   IntFromText(u"  42")            -> 42
//   IntFromText(u"$FFFFFFFF")       -> -1        (hexadecimal, 32-bit pattern)
//   IntFromText(u"42 ")             -> nullopt   (nothing may follow the digits)
//   FloatFromText(u" 2.5 ", u'.')   -> 2.5
//   FloatFromText(u".", u'.')       -> 0         (a lone separator is zero)
//   FloatFromText(u"1,5", u'.')     -> nullopt
//   FloatToGeneralText(1/3, 10, 2, u'.')  -> "0.3333333333"
//   FloatToGeneralText(1e-5, 10, 2, u'.') -> "1E-05"
//   FloatToGeneralText(1e10, 10, 2, u'.') -> "1E10"
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "voltessa/extended.h"

namespace voltessa {

// The locale-dependent settings the conversions use.
struct TFormatSettings {
  char16_t DecimalSeparator = u'.';
};

// The process-wide settings; the desktop program refreshes them from the
// user's locale at start and whenever the locale changes.
extern TFormatSettings FormatSettings;

// Leading spaces, an optional sign, then decimal digits or a hexadecimal
// number ("$1F", "x1F", "0x1F"); nothing may follow. Outside the 32-bit
// range, or any other text, gives nullopt.
std::optional<std::int32_t> IntFromText(std::u16string_view text);

// Spaces, sign, digits, the separator and more digits, an optional
// exponent ("e-3"), spaces. Digits accumulate as value × 10 + digit in
// extended precision, and the decimal exponent is applied at the end.
// Nullopt for an invalid text or a value beyond the extended range.
std::optional<Extended> FloatFromText(std::u16string_view text,
                                      char16_t decimal_separator);

// The general number format: at most `precision` (2..18) significant
// digits, fixed notation unless the exponent is out of range, the
// exponent padded to `digits` (0..4) digits, no digit grouping.
std::u16string FloatToGeneralText(Extended value, int precision, int digits,
                                  char16_t decimal_separator);

// The same text appended to `out`, so that a caller writing many numbers
// reuses one buffer.
void AppendGeneralText(std::u16string& out, Extended value, int precision, int digits,
                       char16_t decimal_separator);

}  // namespace voltessa
