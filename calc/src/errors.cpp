#include "voltessa/errors.h"

#include <unicode/uchar.h>

#include <cstdio>
#include <utility>

#include "voltessa/utf.h"

namespace voltessa {

// Initialising utf8_ reads message_, so message_ must be declared first.
Exception::Exception(std::u16string message)
    : message_(std::move(message)), utf8_(ToUtf8(message_)) {}

const char* Exception::what() const noexcept { return utf8_.c_str(); }

std::u16string MessageWithFullStop(std::u16string_view message) {
  std::u16string text(message);
  // Endings up to '.' in code order, such as '!' or ')', stay unchanged.
  if (!text.empty() && text.back() > u'.') text += u'.';
  return text;
}

bool IsShownByCodePoint(char32_t c) noexcept {
  // Controls and the two line breaks are left to the displays: voltessa-calc
  // writes them as control pictures or U+FFFD.
  if (c < 0xA0 || c == 0x2028 || c == 0x2029 || c > 0x10FFFF) return false;
  const auto code = static_cast<UChar32>(c);
  return u_charType(code) == U_FORMAT_CHAR || u_hasBinaryProperty(code, UCHAR_WHITE_SPACE) ||
         u_hasBinaryProperty(code, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

std::size_t PutCodePointName(char* out, char32_t c) noexcept {
  return static_cast<std::size_t>(
      std::snprintf(out, kCodePointNameSize, "<U+%04X>", static_cast<unsigned>(c)));
}

void AppendQuoted(std::u16string& message, std::u16string_view text) {
  std::size_t from = 0;  // the start of what is still to be copied as it is
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] < 0xA0) continue;  // ASCII and the controls: nearly every text
    char32_t c = text[i];
    std::size_t units = 1;
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      units = 2;
    }
    if (IsShownByCodePoint(c)) {
      message.append(text.substr(from, i - from));
      char code[kCodePointNameSize];
      message.append(code, code + PutCodePointName(code, c));
      from = i + units;
    }
    i += units - 1;
  }
  message.append(text.substr(from));
}

}  // namespace voltessa
