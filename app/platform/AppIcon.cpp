#include "platform/AppIcon.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <limits>

#include "platform/Png.h"

namespace platform {
namespace {

// The sizes of the hicolor theme's PNGs, built into :/icons/<size>.png.
constexpr int kIconSizes[] = {VOLTESSA_ICON_SIZES};
constexpr int kStartIconSize = 64;

QIcon ApplicationIcon(int up_to) {
  QIcon icon;
  for (const int size : kIconSizes) {
    if (size > up_to) continue;
    icon.addPixmap(QPixmap::fromImage(platform::ReadPng(
        QStringLiteral(":/icons/%1.png").arg(size))));
  }
  return icon;
}

// Watches for the first paint of a window, then sets every size and goes.
class LargeSizesAfterFirstPaint : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      qApp->removeEventFilter(this);
      QTimer::singleShot(0, qApp, [this] {
        QApplication::setWindowIcon(ApplicationIcon(std::numeric_limits<int>::max()));
        deleteLater();
      });
    }
    return false;
  }
};

}  // namespace

void SetApplicationIcon() {
  QApplication::setWindowIcon(ApplicationIcon(kStartIconSize));
  qApp->installEventFilter(new LargeSizesAfterFirstPaint(qApp));
}

}  // namespace platform
