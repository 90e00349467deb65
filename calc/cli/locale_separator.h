// The decimal separator of the user's locale, as the C library reads it
// from LC_ALL, LC_NUMERIC and LANG.
//
//   DecodeDecimalPoint(",", "UTF-8")               -> u','
//   DecodeDecimalPoint("\xD9\xAB", "UTF-8")        -> u'\u066B' (Arabic)
//   DecodeDecimalPoint("\xB7", "ISO-8859-1")       -> u'\u00B7'
//   DecodeDecimalPoint("..", "UTF-8")              -> nullopt (two characters)
//   DecodeDecimalPoint("\xF0\x9F\x98\x80", "UTF-8") -> nullopt (outside the BMP)
#pragma once

#include <optional>
#include <string_view>

namespace voltessa::cli {

// UTF-8 text that is exactly one character of the Basic Multilingual
// Plane, as that character: the settings hold the separator as a single
// UTF-16 code unit. nullopt for anything else.
std::optional<char16_t> SeparatorFromUtf8(std::string_view utf8);

// The locale's decimal_point bytes, written in `codeset`, as one UTF-16
// character; nullopt unless they decode to exactly one.
std::optional<char16_t> DecodeDecimalPoint(std::string_view bytes,
                                           const char* codeset);

// setlocale(LC_NUMERIC, "") and localeconv()->decimal_point, decoded from
// that locale's codeset; "." when the locale gives no single character.
// Leaves LC_NUMERIC and LC_CTYPE at "C" again afterwards.
char16_t LocaleDecimalSeparator();

}  // namespace voltessa::cli
