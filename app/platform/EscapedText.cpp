#include "platform/EscapedText.h"

#include <algorithm>
#include <cstdio>

#include "voltessa/utf.h"

namespace platform {
namespace {

void AppendHex(std::string* out, const char* format, unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, format, value);
  *out += text;
}

// The length of the valid UTF-8 sequence at the start of `text` (1 to 4),
// with its code point; 0 when it is not one (a stray continuation byte, an
// overlong form, a surrogate, beyond U+10FFFF, or cut short). The core's
// decoder decides: it leaves a valid but unfinished sequence unused, and
// takes a finished one whole.
std::size_t Utf8Sequence(std::string_view text, char32_t* code_point) {
  char16_t units[4];
  for (std::size_t length = 1; length <= std::min<std::size_t>(text.size(), 4); ++length) {
    const voltessa::Utf8Step step = voltessa::DecodeUtf8(text.substr(0, length), units, false);
    if (!step.valid) return 0;
    if (step.used == 0) continue;
    *code_point = step.written == 2
                      ? 0x10000 + ((char32_t{units[0]} - 0xD800) << 10) + (units[1] - 0xDC00)
                      : units[0];
    return length;
  }
  return 0;
}

}  // namespace

std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const unsigned char c = static_cast<unsigned char>(text.front());
    if (c == '\\' || c == '"') {
      out += '\\', out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      AppendHex(&out, "\\x%02x", c);
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      char32_t code_point = 0;
      const std::size_t length = Utf8Sequence(text, &code_point);
      if (length == 0) {
        AppendHex(&out, "\\x%02x", c);
      } else {
        // C1 controls (U+0080..U+009F) act on terminals as ESC sequences do.
        if (code_point <= 0x9F) {
          AppendHex(&out, "\\u%04x", static_cast<unsigned>(code_point));
        } else {
          out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
        continue;
      }
    }
    text.remove_prefix(1);
  }
  return out;
}

std::string Quoted(std::string_view text) { return "\"" + Escaped(text) + "\""; }

}  // namespace platform
