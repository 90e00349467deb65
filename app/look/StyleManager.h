// Visual styles, kept in the program's resources: a style sheet
// ":/styles/<name>.qss" and the palette ":/styles/<name>.palette" that
// colours whatever the sheet does not, both handed to the look keeper
// (LookKeeper.h), which applies them to every window of the program.
//
//   TStyleManager::TrySetStyle(u"Tablet Light"_s, true)  -> true
//   TStyleManager::TrySetStyle(u"Carbon"_s, true)
//       -> false; error box "Style 'Carbon' not found.", look unchanged
//
// A palette file has one line per colour role, named as in QPalette, with
// its active, inactive and disabled colours ("#rrggbb" or "#aarrggbb");
// "#" starts a comment. Every role must be given.
#pragma once

#include <QPalette>
#include <QString>

class TStyleManager {
 public:
  static bool TrySetStyle(const QString& name, bool show_error_dialog = true);
  // The name of the style in use; empty for the default look.
  static QString ActiveStyleName();
};

namespace platform::detail {

// Reads a palette file's text; false when a role is missing, unknown,
// given twice, or a colour does not parse.
bool ParsePalette(const QString& text, QPalette& palette);

}  // namespace platform::detail
