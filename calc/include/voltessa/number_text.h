// Reading numbers from typed text and writing them back, with fixed rules
// that do not depend on the C library or the host's locale machinery.
//
// Examples, each true as written (the tests compile and run these lines):
//   IntFromText(u"  42") == 42
//   IntFromText(u"$FFFFFFFF") == -1  // hexadecimal, the 32-bit pattern
//   IntFromText(u"42 ") == std::nullopt  // nothing may follow the digits
//   FloatFromText(u" 2.5 ", u'.') == Extended::FromDouble(2.5)
//   FloatFromText(u".", u'.') == Extended()  // a lone separator is zero
//   FloatFromText(u"1,5", u'.') == std::nullopt
//   FloatFromText(" 2.5 ", u'.') == FloatFromText(u" 2.5 ", u'.')  // ASCII bytes
//   IntFromText("\xEF\xBC\x94") == std::nullopt  // "４", fullwidth, in UTF-8
//   FloatToGeneralText(Extended::FromInt(1) / Extended::FromInt(3), 10, 2, u'.')
//       == u"0.3333333333"
//   FloatToGeneralText(*FloatFromText(u"1e-5", u'.'), 10, 2, u'.') == u"1E-05"
//   FloatToGeneralText(Extended::FromDouble(1e10), 10, 2, u'.') == u"1E10"
//   FloatToGeneralText(Extended::FromDouble(0.5), 1, 9, u',') == u"0,5"  // clamped
//   [] { char b[kMaxGeneralText];
//          const GeneralFormat f(10, 2, u'.');
//          return std::string(b, f.WriteUtf8(Extended::FromDouble(1.5e-7), b)); }() == "1.5E-07"
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "voltessa/extended.h"

namespace voltessa {

// The locale-dependent settings the conversions use. The core keeps none
// of its own: each caller reads them from its locale and passes them in.
struct TFormatSettings {
  char16_t DecimalSeparator = u'.';
};

// Leading spaces, an optional sign, then decimal digits or a hexadecimal
// number ("$1F", "x1F", "0x1F"); nothing may follow. Outside the 32-bit
// range, or any other text, gives nullopt. Hexadecimal digits are taken
// while the value is at most kMaxHexBeforeDigit, so at most eight count,
// and the result is their 32-bit pattern. Never allocates.
inline constexpr std::uint32_t kMaxHexBeforeDigit = 0x0FFFFFFF;
std::optional<std::int32_t> IntFromText(std::u16string_view text) noexcept;

// Spaces, sign, digits, the separator and more digits, an optional
// exponent ("e-3"), spaces. Digits accumulate as value × 10 + digit in
// extended precision, and the decimal exponent is applied at the end.
// Exponent digits are taken while the exponent is below
// kExponentStopsAt; a digit left over makes the text invalid. Nullopt
// for an invalid text or a value beyond the extended range; a value
// below it is zero or subnormal. Never allocates, whatever the exponent.
inline constexpr int kExponentStopsAt = 500;
std::optional<Extended> FloatFromText(std::u16string_view text,
                                      char16_t decimal_separator) noexcept;

// Both readers for text held as bytes, for input that arrives as UTF-8:
// an ASCII text gives exactly what its UTF-16 form gives, and a byte
// above ASCII is invalid wherever it stands. So a text with other
// characters than ASCII is read right only in UTF-16 (a non-ASCII
// separator is never found in bytes).
std::optional<std::int32_t> IntFromText(std::string_view ascii) noexcept;
std::optional<Extended> FloatFromText(std::string_view ascii,
                                      char16_t decimal_separator) noexcept;

// The general number format: `precision` significant digits, clamped to
// kMinPrecision..kMaxPrecision; fixed notation unless the decimal
// exponent is out of range, the exponent padded with zeros to `digits`
// digits, where a value above kMaxExponentDigits counts as 0. Infinity
// and NaN are "INF" and "NAN" (after "-" when negative); zero and the
// extended subnormals are "0". No digit grouping.
inline constexpr int kMinPrecision = 2;
inline constexpr int kMaxPrecision = 18;
inline constexpr int kMaxExponentDigits = 4;
std::u16string FloatToGeneralText(Extended value, int precision, int digits,
                                  char16_t decimal_separator);

// The same text appended to `out`, so that a caller writing many numbers
// reuses one buffer; and appended as UTF-8 (a lone surrogate separator as
// U+FFFD, as ToUtf8 writes it), for output that is UTF-8 anyway. Neither
// allocates beyond what `out` needs to grow.
void AppendGeneralText(std::u16string& out, Extended value, int precision, int digits,
                       char16_t decimal_separator);
void AppendGeneralTextUtf8(std::string& out, Extended value, int precision, int digits,
                           char16_t decimal_separator);

// The same text written at a caller's pointer, the settings prepared once:
// for a writer of many numbers, such as a batch. `out` must have room for
// kMaxGeneralText units (UTF-16) or bytes (UTF-8); the end is returned.
// The longest text is a sign, a digit, a separator of up to three UTF-8
// bytes, 17 digits, "E-" and four exponent digits: 28. The room past the
// text may be written too: digits are copied in blocks.
inline constexpr std::size_t kMaxGeneralText = 48;
class GeneralFormat {
 public:
  GeneralFormat(int precision, int digits, char16_t decimal_separator) noexcept;
  char16_t* Write(Extended value, char16_t* out) const noexcept;
  char* WriteUtf8(Extended value, char* out) const noexcept;

 private:
  int precision_;  // clamped
  int digits_;     // 0 for more than kMaxExponentDigits
  char16_t separator_;
  std::array<char, 4> separator_utf8_{};
  std::size_t separator_utf8_size_ = 0;
};

}  // namespace voltessa
