#include "look/LookKeeper.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

namespace look {
namespace {

// The widget classes for which a platform theme may install a palette of
// its own (QApplication::setPalette with a class name). Such a palette
// wins over the application's, so that a dark theme would colour labels,
// buttons and message texts white on the sheet's light surfaces; each of
// them gets the style's palette instead.
constexpr std::array kThemedClasses = {
    "QToolButton",  "QAbstractButton",   "QCheckBox",        "QRadioButton",
    "QHeaderView",  "QAbstractItemView", "QMessageBoxLabel", "QTabBar",
    "QLabel",       "QGroupBox",         "QMenu",            "QMenuBar",
    "QTextEdit",    "QTextControl",      "QLineEdit",        "QPlainTextEdit",
    "QComboBox",    "QComboMenuItem",    "QStatusBar",       "QTipLabel"};

struct Kept {
  QFont font;                       // the application's font
  QFont face;                       // every widget's: the windows' face
  std::optional<QPalette> palette;  // the style's, once one is set
};

Kept& Look() {
  static Kept kept;
  return kept;
}

void ApplyPalette(const QPalette& palette) {
  QApplication::setPalette(palette);
  for (const char* name : kThemedClasses) {
    QApplication::setPalette(palette, name);
  }
}

// The one place that decides the windows' font. The windows are laid out
// for 宋体: 6-pixel half-width and 12-pixel full-width characters, 12-pixel
// lines at a 12-pixel height. Where it is missing, faces with the same
// metrics stand in, a Ming face first. The first one installed is found
// here, once, by its exact name (fontconfig answers for an alias such as
// 宋体 too, but Qt, asked for the alias, still misses it), and every
// widget asks for that face directly: each name that is not installed
// costs fontconfig a sort of all the fonts of the system for each script,
// and Qt would try each name of the list in turn.
// The installed face, or "" where none is.
QString InstalledWindowFace() {
  const QString faces[] = {QStringLiteral("宋体"), QStringLiteral("SimSun"),
                           QStringLiteral("AR PL UMing CN"),
                           QStringLiteral("Noto Sans Mono CJK SC")};
  const QStringList installed = QFontDatabase::families();
  for (const QString& face : faces) {
    if (installed.contains(face)) return face;
  }
  return {};
}

QString WindowFace() {
  const QString face = InstalledWindowFace();
  // None of them: fontconfig's choice, as for any name.
  return face.isEmpty() ? QStringLiteral("宋体") : face;
}

// Drawn as Windows draws 宋体 at this size: unsmoothed, so that a face
// with hand-tuned bitmaps for 12 pixels (as the Ming one has) shows them.
// They are crisper than smoothed outlines, and they spare FreeType's
// hinter from reading a hundred outline glyphs, 3 MB of the font file, at
// start-up. That holds at a device pixel ratio of 1 only: each window
// smooths its text on a screen of another ratio (FitTextToScreen).
//
// The face is every widget's font (the font of the class QWidget), even
// before the style sheet reaches it: the controls measure their texts as
// they are made, and each face they meet there costs a font lookup. The
// application's own font stays the desktop's, unsmoothed too, for what Qt
// draws outside our widgets (its title bars on Wayland).
void ResolveFonts() {
  Look().font = QApplication::font();
  Look().font.setStyleStrategy(QFont::NoAntialias);
  Look().face = QFont(WindowFace());
  Look().face.setPixelSize(12);
  Look().face.setStyleStrategy(QFont::NoAntialias);
}

// Setting the application's font, or a style (the style sheet's own
// included), forgets the fonts of the widget classes: ours go back, the
// face last. Each setting sends ApplicationFontChange again, which then
// finds the fonts unchanged.
void KeepFonts() {
  if (QApplication::font() != Look().font) QApplication::setFont(Look().font);
  if (QApplication::font("QWidget") != Look().face) QApplication::setFont(Look().face, "QWidget");
}

void SetStrategy(QWidget* widget, QFont::StyleStrategy strategy) {
  if (widget->font().styleStrategy() == strategy) return;
  QFont font = widget->font();
  font.setStyleStrategy(strategy);
  widget->setFont(font);
}

}  // namespace

bool HasWindowFace() { return !InstalledWindowFace().isEmpty(); }

void KeepLook() {
  ResolveFonts();
  KeepFonts();
}

void ThemeChanged() {
  // Qt installs the theme's class palettes again (before it tells the
  // windows); the style's go back on top of them.
  if (Look().palette) ApplyPalette(*Look().palette);
}

// A platform theme may set a font of its own after start-up (qt6ct does,
// from its settings, once the event loop runs), which would smooth the
// text at a ratio of 1 and lose the 12-pixel bitmaps: ours are put back at
// once, before the windows are told of the change.
void ApplicationFontChanged() { KeepFonts(); }

void SetStyle(const QString& sheet, const QPalette& palette) {
  Look().palette = palette;
  ApplyPalette(palette);
  qApp->setStyleSheet(sheet);
  KeepFonts();
}

QFont::StyleStrategy TextStrategyFor(qreal ratio) {
  return ratio == 1.0 ? QFont::NoAntialias : QFont::PreferAntialias;
}

// Set on every control, not only on the window: a style sheet's font rule
// gives each control a font of its own, which no longer follows the
// window's. At a ratio of 1 the fonts already have the strategy (the
// application's font has it), so nothing is set at start-up.
void FitTextToScreen(QWidget* window) {
  const QFont::StyleStrategy strategy =
      TextStrategyFor(window->devicePixelRatioF());
  SetStrategy(window, strategy);
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (!child->isWindow()) SetStrategy(child, strategy);
  }
}

}  // namespace look
