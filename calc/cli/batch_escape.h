// The field escapes of the --batch line format. A line is
// FIELD<TAB>FIELD<TAB>FIELD; inside a field, \t \n \r and \\ stand for a
// tab, a line feed, a carriage return and a backslash, and no other
// backslash sequence exists.
//
//   EscapeField("a\tb\\")       -> "a\\tb\\\\"
//   UnescapeField("a\\tb\\\\")  -> "a\tb\\"
//   UnescapeField("a\\x")       -> nullopt  (unknown escape)
//   UnescapeField("a\\")        -> nullopt  (backslash at the end)
//   SplitFields("1\t2\t3")      -> {"1", "2", "3"}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voltessa::cli {

std::string EscapeField(std::string_view text);
std::optional<std::string> UnescapeField(std::string_view field);
// Splits at every tab; a line without tabs is one field.
std::vector<std::string_view> SplitFields(std::string_view line);

}  // namespace voltessa::cli
