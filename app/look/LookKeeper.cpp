#include "look/LookKeeper.h"

#include <QApplication>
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
  QFont font;                       // the windows' font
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
// lines at a 12-pixel height. Where it is missing, fonts with the same
// metrics stand in, a Ming face first.
//
// Drawn as Windows draws 宋体 at this size: unsmoothed, so that a face
// with hand-tuned bitmaps for 12 pixels (as the Ming one has) shows them.
// They are crisper than smoothed outlines, and they spare FreeType's
// hinter from reading a hundred outline glyphs, 3 MB of the font file, at
// start-up. That holds at a device pixel ratio of 1 only: each window
// smooths its text on a screen of another ratio (FitTextToScreen).
QFont ResolveWindowFont() {
  QFont::insertSubstitutions(QStringLiteral("宋体"),
                             {QStringLiteral("SimSun"),
                              QStringLiteral("AR PL UMing CN"),
                              QStringLiteral("Noto Sans Mono CJK SC")});
  QFont font = QApplication::font();
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

void SetStrategy(QWidget* widget, QFont::StyleStrategy strategy) {
  if (widget->font().styleStrategy() == strategy) return;
  QFont font = widget->font();
  font.setStyleStrategy(strategy);
  widget->setFont(font);
}

// The look's one filter on the whole application.
class Keeper : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ThemeChange:
        // Qt installs the theme's class palettes again (before it tells
        // the windows); the style's go back on top of them.
        if (Look().palette) ApplyPalette(*Look().palette);
        break;
      case QEvent::ApplicationFontChange:
        // A platform theme may set a font of its own after start-up (qt6ct
        // does, from its settings, once the event loop runs), which would
        // smooth the text at a ratio of 1 and lose the 12-pixel bitmaps:
        // ours is put back at once, before the windows are told of the
        // change. Setting it sends this event again, which then finds the
        // font unchanged.
        if (watched == qApp && QApplication::font() != Look().font) {
          QApplication::setFont(Look().font);
        }
        break;
      case QEvent::ScreenChangeInternal:
        // Sent to a window and each of its controls as the window moves to
        // another screen: the window refits them all.
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
          FitTextToScreen(static_cast<QWidget*>(watched));
        }
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void KeepLook() {
  Look().font = ResolveWindowFont();
  QApplication::setFont(Look().font);
  qApp->installEventFilter(new Keeper(qApp));
}

void SetStyle(const QString& sheet, const QPalette& palette) {
  Look().palette = palette;
  ApplyPalette(palette);
  qApp->setStyleSheet(sheet);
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
