// UTF-8 <-> UTF-16 for the edges of the program (terminal, messages).
//
// Examples, each true as written (the tests compile and run these lines):
//   ToUtf8(u"元") == "\xE5\x85\x83"
//   ToUtf8(u"\xD800") == "\xEF\xBF\xBD"  // a lone surrogate becomes U+FFFD
//   FromUtf8("\xE5\x85\x83") == u"元"
//   FromUtf8("\xC0\x80") == std::nullopt  // overlong: not UTF-8
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace voltessa {

std::string ToUtf8(std::u16string_view text);
std::optional<std::u16string> FromUtf8(std::string_view text);

}  // namespace voltessa
