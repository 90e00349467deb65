// Keeps the program's look whatever the desktop's theme does: the style
// sheet, the palettes (the class palettes a theme installs included), the
// windows' font and the way their text is drawn, put back when a theme,
// a font or a screen changes: the program's one filter on the whole
// application (windows/WindowPolicy.h) tells the keeper.
//
//   look::KeepLook();                      // once, at start-up
//   look::SetStyle(sheet, palette);        // TStyleManager::TrySetStyle
//   look::FitTextToScreen(window);         // as a window is shown, and
//                                          // each time it changes screens
//   look::ThemeChanged();                  // QEvent::ThemeChange
//   look::ApplicationFontChanged();        // qApp's ApplicationFontChange
//   look::TextStrategyFor(1.0)   -> QFont::NoAntialias
//   look::TextStrategyFor(1.5)   -> QFont::PreferAntialias
//
// At a ratio of exactly 1 the text is drawn unsmoothed, which brings the
// stand-in Ming face's hand-tuned 12-pixel bitmaps; at any other ratio
// (150 %, 200 % screens) there are no bitmaps for the size, and unsmoothed
// outlines come out spidery, so the text is smoothed there. The same holds
// on Windows, where the text goes through Qt's own FreeType engine.
#pragma once

#include <QFont>
#include <QPalette>
#include <QString>

class QWidget;

namespace look {

// Sets the windows' font. Call once, after the application object exists.
void KeepLook();

void ThemeChanged();
void ApplicationFontChanged();

// Applies `sheet` and `palette` to every window of the program, message
// boxes included, in place of the desktop theme's colours.
void SetStyle(const QString& sheet, const QPalette& palette);

QFont::StyleStrategy TextStrategyFor(qreal ratio);

// Whether a face the windows are laid out for (宋体 or one with its
// metrics, the Ming face fonts-arphic-uming installs) is installed; where
// none is, the layout is fontconfig's choice's.
bool HasWindowFace();

// Gives top-level `window` and its controls the text strategy for its
// screen's ratio now.
void FitTextToScreen(QWidget* window);

}  // namespace look
