// How fields are read and shown. A --batch line is FIELD<TAB>FIELD<TAB>FIELD;
// inside a field, \t \n \r and \\ stand for a tab, a line feed, a carriage
// return and a backslash, and no other backslash sequence exists.
//
// What voltessa-calc writes never carries a raw control character other
// than the documented ones: in the batch output the four escapes above,
// and in the messages of a single calculation a raw tab, line feed or
// carriage return. Every other C0 control (U+0000-U+001F) is shown as its
// Unicode control picture (U+2400-U+241F: NUL as ␀, ESC as ␛), DEL as ␡
// (U+2421), a C1 control (U+0080-U+009F), the line and paragraph
// separators (U+2028, U+2029) and a lone surrogate as U+FFFD, so that no
// line splitter finds a line break inside an answer. A character that
// shows as nothing or turns the text around (voltessa::IsShownByCodePoint:
// U+FEFF, U+202E, U+00A0 …) is written as its code point, "<U+FEFF>", as
// the core's messages quote it, so that no quoted field looks valid.
//
//   AppendShown(out, u"a\tb\\", kBatch)  -> out += "a\\tb\\\\"
//   AppendShown(out, u"\x1B[2J", kBatch) -> out += "␛[2J"
//   AppendShown(out, u"\uFEFF1", kBatch) -> out += "<U+FEFF>1"
//   AppendShown(out, u"a\tb\\", kPlain)  -> out += "a\tb\\"
//   UnescapeInPlace(u"a\\tb\\\\")        -> u"a\tb\\" (4 of 6 units used)
//   UnescapeInPlace(u"a\\x")             -> nullopt (unknown escape)
//   UnescapeInPlace(u"a\\")              -> nullopt (backslash at the end)
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace voltessa::cli {

enum class Shown {
  kBatch,  // the field escapes for tab, line feed, carriage return, backslash
  kPlain,  // those four as they are, for a message on standard error
};

// Appends `text` to `out` as UTF-8, with the control characters replaced
// as above.
void AppendShown(std::string& out, std::u16string_view text, Shown how);

// Decodes the escapes of `field` in place (the result is never longer);
// the new length, or nullopt for an unknown or unfinished escape.
std::optional<std::size_t> UnescapeInPlace(std::span<char16_t> field);

}  // namespace voltessa::cli
