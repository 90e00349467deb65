#include "batch_escape.h"

#include "voltessa/errors.h"
#include "voltessa/utf.h"

namespace voltessa::cli {
namespace {

void PutUtf8(std::string& out, char32_t c) {
  char bytes[4];
  out.append(bytes, static_cast<std::size_t>(voltessa::PutUtf8(bytes, c) - bytes));
}

// A character that would show as nothing or turn the text around is
// written as its code point, as the core's messages quote it.
void PutVisible(std::string& out, char32_t c) {
  if (!IsShownByCodePoint(c)) return PutUtf8(out, c);
  char code[kCodePointNameSize];
  out.append(code, PutCodePointName(code, c));
}

constexpr bool IsHigh(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
constexpr bool IsLow(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

}  // namespace

void AppendShown(std::string& out, std::u16string_view text, Shown how) {
  const bool batch = how == Shown::kBatch;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0x20 && c < 0x7F && c != u'\\') {  // plain ASCII, the usual case
      out += static_cast<char>(c);
    } else if (c == u'\\' || c == u'\t' || c == u'\n' || c == u'\r') {
      if (batch) {
        out += '\\';
        out += c == u'\t' ? 't' : c == u'\n' ? 'n' : c == u'\r' ? 'r' : '\\';
      } else {
        out += static_cast<char>(c);
      }
    } else if (c < 0x20) {
      PutUtf8(out, 0x2400 + c);  // ␀ … ␟
    } else if (c == 0x7F) {
      PutUtf8(out, 0x2421);  // ␡
    } else if (c <= 0x9F || c == 0x2028 || c == 0x2029) {
      // A C1 control has no picture, nor have the line and paragraph
      // separators, which some line splitters (Python's splitlines, a
      // JavaScript reader) end a line at: one answer stays one line.
      PutUtf8(out, 0xFFFD);
    } else if (IsHigh(c) && i + 1 < text.size() && IsLow(text[i + 1])) {
      PutVisible(out, 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00));
    } else {
      PutVisible(out, IsHigh(c) || IsLow(c) ? 0xFFFD : c);  // no lone surrogate in UTF-8
    }
  }
}

std::optional<std::size_t> UnescapeInPlace(std::span<char16_t> field) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != u'\\') {
      field[out++] = field[i];
      continue;
    }
    if (++i == field.size()) return std::nullopt;
    switch (field[i]) {
      case u't': field[out++] = u'\t'; break;
      case u'n': field[out++] = u'\n'; break;
      case u'r': field[out++] = u'\r'; break;
      case u'\\': field[out++] = u'\\'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

}  // namespace voltessa::cli
