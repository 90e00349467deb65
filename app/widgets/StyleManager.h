// Visual styles, kept in the program's resources: a style sheet
// ":/styles/<name>.qss" and the palette ":/styles/<name>.palette" that
// colours whatever the sheet does not (look/Palette.h), both handed to
// the look keeper (look/LookKeeper.h), which applies them to every window
// of the program.
//
//   TStyleManager::TrySetStyle(u"Tablet Light"_s, true)  -> true
//   TStyleManager::TrySetStyle(u"Carbon"_s, true)
//       -> false; error box "Style 'Carbon' not found.", look unchanged
//   (a style whose palette does not read)
//       -> false; error box "Style '...' has a malformed palette."
#pragma once

#include <QString>

class TStyleManager {
 public:
  static bool TrySetStyle(const QString& name, bool show_error_dialog = true);
  // The name of the style in use; empty for the default look.
  static QString ActiveStyleName();
};
