// Reading whole and decimal numbers from typed text. Only U+0020 counts
// as a space; tabs and other white space are ordinary (invalid) characters.
// One template reads both UTF-16 and ASCII bytes, so that the two can
// never differ on a text that is ASCII: every character a number may hold
// is ASCII, and no byte of a non-ASCII text equals one of them.
#include "voltessa/number_text.h"

#include <algorithm>
#include <cstdint>

#include "detail/extended_ops.h"
#include "detail/runs.h"

namespace voltessa {

namespace {

template <class Char>
constexpr bool IsDigit(Char c) { return c >= '0' && c <= '9'; }

template <class Char>
int HexDigit(Char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A unit as the character it is; a byte above ASCII is part of a UTF-8
// sequence, no character by itself, and matches nothing.
constexpr char32_t kNoCharacter = 0xFFFFFFFF;
constexpr char32_t CharOf(char16_t c) { return c; }
constexpr char32_t CharOf(char c) {
  return static_cast<unsigned char>(c) < 0x80 ? static_cast<char32_t>(c) : kNoCharacter;
}

// A cursor over the text that never reads past its end.
template <class Char>
struct Cursor {
  std::basic_string_view<Char> text;
  std::size_t at = 0;
  bool AtEnd() const { return at == text.size(); }
  Char Peek(std::size_t ahead = 0) const {
    return at + ahead < text.size() ? text[at + ahead] : Char{0};
  }
  bool Take(char32_t c) {
    if (AtEnd() || CharOf(text[at]) != c) return false;
    ++at;
    return true;
  }
  void SkipSpaces() {
    while (Take(U' ')) {
    }
  }
  // "+" or "-"; true for "-".
  bool TakeSign() { return Take(U'-') ? true : (Take(U'+'), false); }
};

// Hexadecimal digits after "$", "x" or "0x": at most eight count, since a
// value above kMaxHexBeforeDigit before a digit fails; the result is the 32-bit
// pattern, so "$FFFFFFFF" is -1.
template <class Char>
std::optional<std::uint32_t> ReadHex(Cursor<Char>& in) {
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
template <class Char>
std::optional<std::uint32_t> ReadDecimal(Cursor<Char>& in, bool negative) {
  std::uint64_t value = 0;
  bool any = false;
  for (; !in.AtEnd() && IsDigit(in.Peek()); ++in.at) {
    if (value > 214748364) return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(in.Peek() - '0');
    any = true;
  }
  if (!any || value > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

// A run of decimal digits into the accumulator; returns how many. Once
// the value is infinite the rest of the run only needs to be skipped.
template <class Char>
std::size_t ReadDigits(Cursor<Char>& in, detail::DigitAccumulator& value) {
  const Char* const start = in.text.data() + in.at;
  const Char* const end = in.text.data() + in.text.size();
  const Char* const p = detail::SkipDigits(start, end);
  for (const Char* d = start; d != p && !value.Overflowed(); ++d) value.Push(*d - '0');
  in.at += static_cast<std::size_t>(p - start);
  return static_cast<std::size_t>(p - start);
}

template <class Char>
std::optional<std::int32_t> IntFrom(std::basic_string_view<Char> text) {
  if (text.empty()) return std::nullopt;
  // Nine digits and nothing else, as a typed power or number of hours
  // nearly always is: below 10^9, in range whatever they are.
  if (text.size() <= 9 && detail::SkipDigits(text.data(), text.data() + text.size()) ==
                              text.data() + text.size()) {
    std::int32_t value = 0;
    for (const Char c : text) value = value * 10 + (c - '0');
    return value;
  }
  Cursor<Char> in{text};
  in.SkipSpaces();
  const bool negative = in.TakeSign();
  const bool hex = in.Take(U'$') || in.Take(U'x') || in.Take(U'X') ||
                   (in.Peek() == '0' && (in.Peek(1) == 'x' || in.Peek(1) == 'X') &&
                    (in.at += 2, true));
  const auto magnitude = hex ? ReadHex(in) : ReadDecimal(in, negative);
  if (!magnitude || !in.AtEnd()) return std::nullopt;
  // Unsigned negation wraps, so "-2147483648" and "-$80000000" both land
  // on the most negative value without signed overflow.
  const std::uint32_t bits = negative ? 0u - *magnitude : *magnitude;
  return static_cast<std::int32_t>(bits);
}

template <class Char>
std::optional<Extended> FloatFrom(std::basic_string_view<Char> text, char16_t decimal_separator) {
  Cursor<Char> in{text};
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
  if (in.Take(U'E') || in.Take(U'e')) {
    const bool exponent_negative = in.TakeSign();
    int exponent = 0;
    while (exponent < kExponentStopsAt && !in.AtEnd() && IsDigit(in.Peek())) {
      exponent = exponent * 10 + (in.Peek() - '0');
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

}  // namespace

std::optional<std::int32_t> IntFromText(std::u16string_view text) noexcept {
  return IntFrom(text);
}
std::optional<std::int32_t> IntFromText(std::string_view ascii) noexcept {
  return IntFrom(ascii);
}
std::optional<Extended> FloatFromText(std::u16string_view text,
                                      char16_t decimal_separator) noexcept {
  return FloatFrom(text, decimal_separator);
}
std::optional<Extended> FloatFromText(std::string_view ascii,
                                      char16_t decimal_separator) noexcept {
  return FloatFrom(ascii, decimal_separator);
}

}  // namespace voltessa
