// Keeps the program's look whatever the desktop's theme does: the style
// sheet, the palettes (the class palettes a theme installs included), the
// windows' font and the way their text is drawn. One application-wide
// filter puts them back when a theme, a font or a screen changes.
//
//   look::KeepLook();                      // once, at start-up
//   look::SetStyle(sheet, palette);        // TStyleManager::TrySetStyle
//   look::FitTextToScreen(window);         // as a window is shown
//   look::TextStrategyFor(1.0)   -> QFont::NoAntialias (Windows: PreferAntialias)
//   look::TextStrategyFor(1.5)   -> QFont::PreferAntialias
//
// At a ratio of exactly 1 the text is drawn unsmoothed, which brings the
// stand-in Ming face's hand-tuned 12-pixel bitmaps; at any other ratio
// (150 %, 200 % screens) there are no bitmaps for the size, and unsmoothed
// outlines come out spidery, so the text is smoothed there. On Windows the
// text is smoothed at every ratio (see kUnscaledStrategy).
#pragma once

#include <QFont>
#include <QPalette>
#include <QString>

class QWidget;

namespace look {

// Sets the windows' font and installs the filter. Call once, after the
// application object exists.
void KeepLook();

// Applies `sheet` and `palette` to every window of the program, message
// boxes included, in place of the desktop theme's colours.
void SetStyle(const QString& sheet, const QPalette& palette);

QFont::StyleStrategy TextStrategyFor(qreal ratio);

// Gives top-level `window` the text strategy for its screen's ratio now;
// the filter does it again each time the window changes screens.
void FitTextToScreen(QWidget* window);

}  // namespace look
