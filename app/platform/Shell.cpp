#include "platform/Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

void OpenUrl(const QString& address) {
  QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

}  // namespace platform
