#include "widgets/StyleManager.h"

#include <QApplication>
#include <QFile>
#include <QStyle>

#include "look/LookKeeper.h"
#include "look/Palette.h"
#include "widgets/Dialogs.h"

namespace {

// The name of the style in use; empty for the default look.
QString& ActiveName() {
  static QString name;
  return name;
}

QString ReadResource(const QString& path, bool& ok) {
  QFile file(path);
  ok = file.open(QIODevice::ReadOnly | QIODevice::Text);
  return ok ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

bool TStyleManager::TrySetStyle(const QString& name, bool show_error_dialog) {
  const QString base = QStringLiteral(":/styles/") + name;
  bool sheet_ok = false;
  bool palette_ok = false;
  const QString sheet = ReadResource(base + QStringLiteral(".qss"), sheet_ok);
  const QString colours =
      ReadResource(base + QStringLiteral(".palette"), palette_ok);
  // A style that is there but whose palette does not read is a fault of
  // the program's resources, not a missing style: each says what it is.
  QPalette palette;
  const bool found = sheet_ok && palette_ok;
  if (!found || !look::ParsePalette(colours, palette)) {
    if (show_error_dialog) {
      widgets::ShowError(found ? QStringLiteral("Style '%1' has a malformed palette").arg(name)
                               : QStringLiteral("Style '%1' not found").arg(name));
    }
    return false;
  }
  // The sheets are written against Fusion, so that a style looks the same
  // whichever desktop theme would otherwise be picked.
  if (QApplication::style()->name() != QLatin1String("fusion")) {
    QApplication::setStyle(QStringLiteral("Fusion"));
  }
  ActiveName() = name;
  look::SetStyle(sheet, palette);
  return true;
}

QString TStyleManager::ActiveStyleName() { return ActiveName(); }
