/*
 * Converts between UTF-16 and UTF-8 without ever emitting an encoded surrogate. ToUtf8 copies
 * ASCII runs whole and sends every other code point through PutUtf8, while FromUtf8 gives
 * DecodeUtf8 a buffer, then trims it or drops it. DecodeUtf8 can also take input in pieces: with
 * complete false it stops before an unfinished last sequence and reports in used how many bytes it
 * consumed.
 */
#include "voltessa/utf.h"

#include <cstdint>

#include "detail/runs.h"

namespace voltessa {
namespace {

constexpr bool IsHigh(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
constexpr bool IsLow(char16_t c) { return c >= 0xDC00 && c < 0xE000; }


}  // namespace

// Writes one to four bytes and returns the position after the last, so the caller needs room for
// four. The value is not checked here; callers must pass neither surrogates nor values past
// 0x10FFFF. For example, 0x20AC becomes E2 82 AC.
char* PutUtf8(char* out, char32_t c) noexcept {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string ToUtf8(std::u16string_view text) {
  // Messages can quote a megabyte of pasted text, mostly ASCII: runs of
  // ASCII are copied unit by unit, anything else is encoded on its own.
  std::string out;
  out.reserve(text.size());
  const char16_t* at = text.data();
  const char16_t* const end = at + text.size();
  while (at != end) {
    const char16_t* run = detail::SkipAscii(at, end);
    const auto n = static_cast<std::size_t>(run - at);
    out.append(n, '\0');
    detail::NarrowAscii(at, n, out.data() + out.size() - n);
    at = run;
    // The step below reads *at, so a text that ends in ASCII has to leave here.
    if (at == end) break;
    char32_t c = *at++;
    // The end is tested before *at is read. The pair D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600.
    if (IsHigh(static_cast<char16_t>(c)) && at != end && IsLow(*at)) {
      c = 0x10000 + ((c - 0xD800) << 10) + (*at++ - 0xDC00);
    } else if (IsHigh(static_cast<char16_t>(c)) || IsLow(static_cast<char16_t>(c))) {
      c = 0xFFFD;  // a lone surrogate has no UTF-8 form
    }
    char bytes[4];
    out.append(bytes, static_cast<std::size_t>(PutUtf8(bytes, c) - bytes));
  }
  return out;
}

// out must have room for one unit per input byte: four bytes yield at most two units, and a
// rejected byte yields one.
Utf8Step DecodeUtf8(std::string_view bytes, char16_t* out, bool complete) noexcept {
  Utf8Step step;
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  char16_t* const start = out;
  while (i < size) {
    const auto lead = static_cast<std::uint8_t>(bytes[i]);
    if (lead < 0x80) {  // the common case: a run of ASCII
      *out++ = lead;
      ++i;
      continue;
    }
    // Zero marks a byte that cannot lead: continuation bytes, C0 and C1, which could only begin
    // overlong forms, and F5 upward, which would pass U+10FFFF.
    const std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3
                             : lead < 0xF5 ? 4 : 0;
    char32_t c = lead & (0x7F >> length);
    std::size_t k = 1;
    for (; length != 0 && k < length && i + k < size; ++k) {
      const auto cont = static_cast<std::uint8_t>(bytes[i + k]);
      if ((cont & 0xC0) != 0x80) break;
      c = (c << 6) | (cont & 0x3F);
    }
    // i still points at the lead byte, so used leaves out the partial sequence and the caller can
    // present it again with more bytes.
    if (length != 0 && k < length && i + k == size && !complete) break;  // wait for more
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (length == 0 || k < length || c < kMin[length] || c > 0x10FFFF ||
        (c >= 0xD800 && c < 0xE000)) {
      *out++ = u'\uFFFD';
      step.valid = false;
      // Only one byte is skipped, so the next may start a valid sequence. A final E2 82 with
      // complete set gives two replacement characters.
      ++i;
      continue;
    }
    if (c < 0x10000) {
      *out++ = static_cast<char16_t>(c);
    } else {
      *out++ = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      *out++ = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
    i += length;
  }
  step.used = i;
  step.written = static_cast<std::size_t>(out - start);
  return step;
}

std::optional<std::u16string> FromUtf8(std::string_view text) {
  // One unit per byte is always enough, so DecodeUtf8 cannot run past the buffer.
  std::u16string out(text.size(), u'\0');
  const Utf8Step step = DecodeUtf8(text, out.data(), true);
  if (!step.valid) return std::nullopt;
  out.resize(step.written);
  return out;
}

}  // namespace voltessa
