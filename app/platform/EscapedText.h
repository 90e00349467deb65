// Text from the environment (a DISPLAY value, a socket path, a message of
// Qt's) made safe to print on a terminal: every control character and
// every byte that is not part of valid UTF-8 is written as an escape, so
// that an escape sequence in a variable cannot reach the terminal.
//
//   Escaped("a:0")            -> a:0
//   Escaped("\x1b[2J:0")      -> \x1b[2J:0
//   Escaped("a\"b\\c\n")      -> a\"b\\c\n
//   Escaped("\xc2\x9b" "1m")  -> \u009b1m     (C1 control, CSI)
//   Escaped("\xe5\xae\x8b")   -> 宋            (valid UTF-8 passes)
//   Escaped("\xff")           -> \xff
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string Escaped(std::string_view text);

// Escaped(text) between double quotes, as the start-up messages show names.
std::string Quoted(std::string_view text);

}  // namespace platform
