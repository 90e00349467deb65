// Properties of the three number conversions.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "checks.h"
#include "voltessa/number_text.h"
#include "voltessa/utf.h"

namespace voltessa::fuzz {
namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The plain decimal form: spaces, an optional sign, then nothing but
// digits. Its value (capped far outside the 32-bit range), or nullopt
// when the text is not of that form.
std::optional<std::int64_t> ReferenceDecimal(std::u16string_view t) {
  std::size_t i = t.find_first_not_of(u' ');
  if (i == std::u16string_view::npos) return std::nullopt;
  const bool negative = t[i] == u'-';
  if (t[i] == u'-' || t[i] == u'+') ++i;
  if (i == t.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < t.size(); ++i) {
    if (!IsDigit(t[i])) return std::nullopt;
    value = std::min<std::int64_t>(value * 10 + (t[i] - u'0'), 1ll << 40);
  }
  return negative ? -value : value;
}

bool OnlyChars(std::u16string_view text, std::u16string_view allowed) {
  return text.find_first_not_of(allowed) == std::u16string_view::npos;
}

std::u16string Cat(std::u16string_view a, std::u16string_view b) {
  return std::u16string(a) + std::u16string(b);
}

bool SameResult(const std::optional<Extended>& a, const std::optional<Extended>& b) {
  return a.has_value() == b.has_value() && (!a || SameBits(*a, *b));
}

// The text as bytes: UTF-8, a lone surrogate as U+FFFD.
std::string Bytes(std::u16string_view text) { return ToUtf8(text); }

}  // namespace

void CheckIntFromText(std::u16string_view text) {
  const auto value = IntFromText(text);
  if (const auto reference = ReferenceDecimal(text)) {
    const bool fits = *reference >= INT32_MIN && *reference <= INT32_MAX;
    Require(fits ? value == *reference : !value,
            "IntFromText differs from the decimal reference", text);
  }
  if (!OnlyChars(text, u" +-$xX0123456789ABCDEFabcdef")) {
    Require(!value, "IntFromText accepted a character no number has", text);
  }
  Require(IntFromText(Cat(u" ", text)) == value, "IntFromText: a leading space counts",
          text);
  Require(!IntFromText(Cat(text, u" ")), "IntFromText accepted a trailing space", text);
  Require(IntFromText(std::string_view(Bytes(text))) == (IsAscii(text) ? value : std::nullopt),
          "IntFromText of the bytes differs", text);
}

void CheckFloatFromText(std::u16string_view text, char16_t separator) {
  const auto value = FloatFromText(text, separator);
  Require(!value || value->IsFinite(), "FloatFromText gave a non-finite value", text);
  std::u16string allowed = u" +-0123456789Ee";
  allowed += separator;
  if (!OnlyChars(text, allowed)) {
    Require(!value, "FloatFromText accepted a character no number has", text);
  }
  Require(SameResult(FloatFromText(std::string_view(Bytes(text)), separator),
                     IsAscii(text) ? value : std::nullopt),
          "FloatFromText of the bytes differs", text);
  if (!IsPlainSeparator(separator)) return;
  Require(SameResult(FloatFromText(Cat(u" ", text), separator), value),
          "FloatFromText: a leading space counts", text);
  Require(SameResult(FloatFromText(Cat(text, u" "), separator), value),
          "FloatFromText: a trailing space counts", text);
  if (!text.empty() && (IsDigit(text[0]) || text[0] == separator)) {
    const auto negated = FloatFromText(Cat(u"-", text), separator);
    Require(SameResult(negated, value ? std::optional(value->Negated()) : std::nullopt),
            "FloatFromText: a minus sign does not just negate", text);
  }
}

void CheckGeneralText(Extended value, int precision, int digits, char16_t separator) {
  const std::u16string text = FloatToGeneralText(value, precision, digits, separator);
  Require(!text.empty(), "FloatToGeneralText gave an empty text");
  if (value.IsNaN() || value.IsInf()) {
    const std::u16string name = value.IsNaN() ? u"NAN" : u"INF";
    Require(text == (value.IsNegative() ? u"-" + name : name),
            "FloatToGeneralText: wrong text for infinity or NaN", text);
    return;
  }
  std::u16string allowed = u"-0123456789E";
  allowed += separator;
  Require(OnlyChars(text, allowed), "FloatToGeneralText wrote a stray character", text);
  // The sign is written first and touches nothing else.
  const std::u16string negated =
      FloatToGeneralText(value.Negated(), precision, digits, separator);
  if (text == u"0") {
    Require(negated == u"0", "FloatToGeneralText: a zero has a sign", negated);
  } else {
    const std::u16string& positive = value.IsNegative() ? negated : text;
    const std::u16string& negative = value.IsNegative() ? text : negated;
    Require(negative == u"-" + positive, "FloatToGeneralText: sign is not only a prefix",
            text);
  }

  // Re-reading the text gives a number that is written the same way. Kept
  // clear of the ends of the extended range, where the rounded text may
  // lie outside it or in the subnormals, and to at most 12 digits, far
  // from the 18 that are rounded exactly before the precision is applied.
  if (!IsPlainSeparator(separator) || value.IsZero() || value.IsSubnormal()) return;
  const int binary_exponent = value.Exponent() - Extended::kExponentBias;
  if (binary_exponent < -16000 || binary_exponent > 16000) return;
  const int p = 2 + (precision & 0x7FFFFFFF) % 11;
  const int d = (digits & 0x7FFFFFFF) % 5;
  const std::u16string shown = FloatToGeneralText(value, p, d, separator);
  const auto reread = FloatFromText(shown, separator);
  Require(reread.has_value(), "FloatFromText cannot read what FloatToGeneralText wrote",
          shown);
  Require(FloatToGeneralText(*reread, p, d, separator) == shown,
          "FloatToGeneralText of the re-read text differs", shown);
}

}  // namespace voltessa::fuzz
