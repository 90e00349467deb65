#include "windows/WindowPolicy.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "look/LookKeeper.h"
#include "windows/BoxKeeper.h"
#include "windows/FixedFrame.h"

namespace windows {
namespace {

// `watched` when it is a top-level widget.
QWidget* Window(QObject* watched) {
  if (!watched->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(watched);
  return widget->isWindow() ? widget : nullptr;
}

class Policy : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
        if (QWidget* window = Window(watched)) {
          look::FitTextToScreen(window);
          if (TitleBarsMayMaximize()) KeepFromMaximizing(window);
        }
        break;
      case QEvent::ScreenChangeInternal:
        // Sent to a window and each of its controls as the window moves to
        // another screen: the window refits them all.
        if (QWidget* window = Window(watched)) look::FitTextToScreen(window);
        break;
      case QEvent::WindowStateChange:
        if (QWidget* window = Window(watched)) WindowStateChanged(window);
        break;
      case QEvent::ThemeChange:
        look::ThemeChanged();
        break;
      case QEvent::ApplicationFontChange:
        if (watched == qApp) look::ApplicationFontChanged();
        break;
      default:
        break;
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
