// Visual styles: style sheets kept in the program's resources as
// ":/styles/<name>.qss", applied to every window of the program.
//
//   TStyleManager::TrySetStyle(u"Tablet Light"_s, true)  -> true
//   TStyleManager::TrySetStyle(u"Carbon"_s, true)
//       -> false; error box "Style 'Carbon' not found.", look unchanged
#pragma once

#include <QString>

class TStyleManager {
 public:
  static bool TrySetStyle(const QString& name, bool show_error_dialog = true);
  // The name of the style in use; empty for the default look.
  static QString ActiveStyleName();
};
