// UTF-8 <-> UTF-16 for the edges of the program (terminal, messages).
//
// Examples, each true as written (the tests compile and run these lines):
//   ToUtf8(u"元") == "\xE5\x85\x83"
//   ToUtf8(u"\xD800") == "\xEF\xBF\xBD"  // a lone surrogate becomes U+FFFD
//   FromUtf8("\xE5\x85\x83") == u"元"
//   FromUtf8("\xC0\x80") == std::nullopt  // overlong: not UTF-8
//   [] { char16_t out[3]; return DecodeUtf8("a\xE5\x85", out, false).used; }() == 1
//       // "\xE5\x85" waits for the rest of its character
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace voltessa {

std::string ToUtf8(std::u16string_view text);
std::optional<std::u16string> FromUtf8(std::string_view text);

// Writes the UTF-8 form of one character (at most 4 bytes) at `out`;
// returns the position after it. No check that c is a character.
char* PutUtf8(char* out, char32_t c) noexcept;

struct Utf8Step {
  std::size_t used = 0;     // bytes consumed
  std::size_t written = 0;  // code units written
  bool valid = true;
};

// UTF-8 that arrives in pieces. Decodes `bytes` into `out`, which has room
// for bytes.size() code units (UTF-16 never needs more units than UTF-8
// has bytes). Each byte that starts no valid sequence becomes U+FFFD and
// clears `valid`. Unless `complete`, a valid but unfinished sequence at the
// end (at most 3 bytes) is left unused for the next piece. No allocation.
Utf8Step DecodeUtf8(std::string_view bytes, char16_t* out, bool complete) noexcept;

}  // namespace voltessa
