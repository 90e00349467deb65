#include "platform/StyleManager.h"

#include <QApplication>
#include <QFile>
#include <QMetaEnum>
#include <QStyle>

#include <array>
#include <bitset>

#include "platform/Dialogs.h"

namespace {

struct ActiveStyle {
  QString name;
  QPalette palette;
};

ActiveStyle& Active() {
  static ActiveStyle style;
  return style;
}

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

void ApplyPalette(const QPalette& palette) {
  QApplication::setPalette(palette);
  for (const char* name : kThemedClasses) {
    QApplication::setPalette(palette, name);
  }
}

// A change of the desktop's theme makes Qt install the theme's class
// palettes again (before it tells the windows); the style's go back on
// top of them.
class ThemeChangeWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ThemeChange && !Active().name.isEmpty()) {
      ApplyPalette(Active().palette);
    }
    return QObject::eventFilter(watched, event);
  }
};

QString ReadResource(const QString& path, bool& ok) {
  QFile file(path);
  ok = file.open(QIODevice::ReadOnly | QIODevice::Text);
  return ok ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

namespace platform::detail {

bool ParsePalette(const QString& text, QPalette& palette) {
  const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
  std::bitset<QPalette::NColorRoles> seen;
  for (QStringView line : QStringView(text).split(u'\n')) {
    // Colours start with "#" too: only a line that starts with one is a
    // comment.
    const QStringView trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u'#')) continue;
    const QList<QStringView> fields = trimmed.split(u' ', Qt::SkipEmptyParts);
    if (fields.size() != 4) return false;
    bool known = false;
    const int role = roles.keyToValue(fields[0].toLatin1().constData(), &known);
    if (!known || role == QPalette::NoRole || role >= QPalette::NColorRoles ||
        seen.test(static_cast<std::size_t>(role))) {
      return false;
    }
    seen.set(static_cast<std::size_t>(role));
    constexpr std::array kGroups = {QPalette::Active, QPalette::Inactive,
                                    QPalette::Disabled};
    for (std::size_t g = 0; g < kGroups.size(); ++g) {
      const QColor color = QColor::fromString(fields[g + 1]);
      if (!color.isValid()) return false;
      palette.setColor(kGroups[g], static_cast<QPalette::ColorRole>(role),
                       color);
    }
  }
  seen.set(QPalette::NoRole);
  return seen.all();
}

}  // namespace platform::detail

bool TStyleManager::TrySetStyle(const QString& name, bool show_error_dialog) {
  const QString base = QStringLiteral(":/styles/") + name;
  bool sheet_ok = false;
  bool palette_ok = false;
  const QString sheet = ReadResource(base + QStringLiteral(".qss"), sheet_ok);
  const QString colours =
      ReadResource(base + QStringLiteral(".palette"), palette_ok);
  QPalette palette;
  if (!sheet_ok || !palette_ok ||
      !platform::detail::ParsePalette(colours, palette)) {
    if (show_error_dialog) {
      platform::ShowError(QStringLiteral("Style '%1' not found").arg(name));
    }
    return false;
  }
  // The sheets are written against Fusion, so that a style looks the same
  // whichever desktop theme would otherwise be picked.
  // Every new style, the sheet's own included, takes the widget classes'
  // fonts from the platform theme again: the program's are put back.
  const QFont widgets = QApplication::font("QWidget");
  if (QApplication::style()->name() != QLatin1String("fusion")) {
    QApplication::setStyle(QStringLiteral("Fusion"));
  }
  if (Active().name.isEmpty()) {
    qApp->installEventFilter(new ThemeChangeWatcher(qApp));
  }
  Active() = {name, palette};
  ApplyPalette(palette);
  qApp->setStyleSheet(sheet);
  QApplication::setFont(widgets, "QWidget");
  return true;
}

QString TStyleManager::ActiveStyleName() { return Active().name; }
