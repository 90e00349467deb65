// The palette file of a visual style: one line per colour role, named as
// in QPalette, with its active, inactive and disabled colours ("#rrggbb"
// or "#aarrggbb"); "#" starts a comment. Every role must be given.
//
//   ParsePalette(u"Window #fff #fff #eee\n..."_s, palette)  -> true
//   ParsePalette(u"Window #fff\n"_s, palette)               -> false
#pragma once

#include <QPalette>
#include <QString>

namespace look {

// Reads a palette file's text; false when a role is missing, unknown,
// given twice, or a colour does not parse.
bool ParsePalette(const QString& text, QPalette& palette);

}  // namespace look
