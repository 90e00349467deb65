#include "windows/WindowPolicy.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "look/LookKeeper.h"
#include "windows/BoxKeeper.h"
#include "windows/FixedFrame.h"

namespace windows {
namespace {

class Policy : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget->isWindow()) {
        look::FitTextToScreen(widget);
        if (platform::TitleBarsMayMaximize()) platform::KeepFromMaximizing(widget);
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void InstallWindowPolicy() {
  qApp->installEventFilter(new Policy(qApp));
  KeepBoxesInReach();
}

}  // namespace windows
