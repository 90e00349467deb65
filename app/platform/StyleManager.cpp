#include "platform/StyleManager.h"

#include <QApplication>
#include <QFile>
#include <QStyle>

#include "platform/Dialogs.h"

namespace {

QString& ActiveName() {
  static QString name;
  return name;
}

}  // namespace

bool TStyleManager::TrySetStyle(const QString& name, bool show_error_dialog) {
  QFile sheet(QStringLiteral(":/styles/") + name + QStringLiteral(".qss"));
  if (!sheet.open(QIODevice::ReadOnly | QIODevice::Text)) {
    if (show_error_dialog) {
      platform::ShowError(QStringLiteral("Style '%1' not found").arg(name));
    }
    return false;
  }
  // The sheets are written against Fusion, so that a style looks the same
  // whichever desktop theme would otherwise be picked.
  if (QApplication::style()->name() != QLatin1String("fusion")) {
    QApplication::setStyle(QStringLiteral("Fusion"));
  }
  qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
  ActiveName() = name;
  return true;
}

QString TStyleManager::ActiveStyleName() { return ActiveName(); }
