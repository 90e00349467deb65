// Reading whole and decimal numbers from typed text. Only U+0020 counts
// as a space; tabs and other white space are ordinary (invalid) characters.
#include "voltessa/number_text.h"

#include <algorithm>
#include <cstdint>

#include "detail/extended_ops.h"
#include "detail/runs.h"

namespace voltessa {

namespace {

constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexDigit(char16_t c) {
  if (IsDigit(c)) return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

// A cursor over the text that never reads past its end.
struct Cursor {
  std::u16string_view text;
  std::size_t at = 0;
  bool AtEnd() const { return at == text.size(); }
  char16_t Peek(std::size_t ahead = 0) const {
    return at + ahead < text.size() ? text[at + ahead] : u'\0';
  }
  bool Take(char16_t c) {
    if (AtEnd() || text[at] != c) return false;
    ++at;
    return true;
  }
  void SkipSpaces() {
    while (Take(u' ')) {
    }
  }
  // "+" or "-"; true for "-".
  bool TakeSign() { return Take(u'-') ? true : (Take(u'+'), false); }
};

// Hexadecimal digits after "$", "x" or "0x": at most eight count, since a
// value above kMaxHexBeforeDigit before a digit fails; the result is the 32-bit
// pattern, so "$FFFFFFFF" is -1.
std::optional<std::uint32_t> ReadHex(Cursor& in) {
  std::uint32_t value = 0;
  bool any = false;
  for (int d; (d = HexDigit(in.Peek())) >= 0 && !in.AtEnd(); ++in.at) {
    if (value > kMaxHexBeforeDigit) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(d);
    any = true;
  }
  if (!any) return std::nullopt;
  return value;
}

// Decimal digits; the magnitude is checked against the sign's limit at
// the end (2147483648 is allowed only after "-").
std::optional<std::uint32_t> ReadDecimal(Cursor& in, bool negative) {
  std::uint64_t value = 0;
  bool any = false;
  for (; !in.AtEnd() && IsDigit(in.Peek()); ++in.at) {
    if (value > 214748364) return std::nullopt;
    value = value * 10 + (in.Peek() - u'0');
    any = true;
  }
  if (!any || value > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

// A run of decimal digits into the accumulator; returns how many. Once
// the value is infinite the rest of the run only needs to be skipped.
std::size_t ReadDigits(Cursor& in, detail::DigitAccumulator& value) {
  const char16_t* const start = in.text.data() + in.at;
  const char16_t* const end = in.text.data() + in.text.size();
  const char16_t* const p = detail::SkipDigits(start, end);
  for (const char16_t* d = start; d != p && !value.Overflowed(); ++d) value.Push(*d - u'0');
  in.at += static_cast<std::size_t>(p - start);
  return static_cast<std::size_t>(p - start);
}

}  // namespace

std::optional<std::int32_t> IntFromText(std::u16string_view text) noexcept {
  if (text.empty()) return std::nullopt;
  Cursor in{text};
  in.SkipSpaces();
  const bool negative = in.TakeSign();
  const bool hex = in.Take(u'$') || in.Take(u'x') || in.Take(u'X') ||
                   (in.Peek() == u'0' && (in.Peek(1) == u'x' || in.Peek(1) == u'X') &&
                    (in.at += 2, true));
  const auto magnitude = hex ? ReadHex(in) : ReadDecimal(in, negative);
  if (!magnitude || !in.AtEnd()) return std::nullopt;
  // Unsigned negation wraps, so "-2147483648" and "-$80000000" both land
  // on the most negative value without signed overflow.
  const std::uint32_t bits = negative ? 0u - *magnitude : *magnitude;
  return static_cast<std::int32_t>(bits);
}

std::optional<Extended> FloatFromText(std::u16string_view text,
                                      char16_t decimal_separator) noexcept {
  Cursor in{text};
  in.SkipSpaces();
  const bool negative = in.TakeSign();
  detail::DigitAccumulator value;
  long long decimal_exponent = 0;
  bool any = ReadDigits(in, value) > 0;
  if (in.Take(decimal_separator)) {
    any = true;
    // Every digit after the separator lowers the decimal exponent by one.
    decimal_exponent -= static_cast<long long>(ReadDigits(in, value));
  }
  if (!any) return std::nullopt;
  if (in.Take(u'E') || in.Take(u'e')) {
    const bool exponent_negative = in.TakeSign();
    int exponent = 0;
    while (exponent < kExponentStopsAt && !in.AtEnd() && IsDigit(in.Peek())) {
      exponent = exponent * 10 + (in.Peek() - u'0');
      ++in.at;
    }
    if (IsDigit(in.Peek()) && !in.AtEnd()) return std::nullopt;
    decimal_exponent += exponent_negative ? -exponent : exponent;
  }
  in.SkipSpaces();
  if (!in.AtEnd()) return std::nullopt;
  // Far beyond ±9900 the result is infinite or zero whatever the digits;
  // clamping keeps the exponent an int.
  const int power = static_cast<int>(std::clamp(decimal_exponent, -100000LL, 100000LL));
  Extended result = detail::ScaleByPowerOfTen(value.Get(), power);
  if (!result.IsFinite()) return std::nullopt;
  return negative ? result.Negated() : result;
}

}  // namespace voltessa
