#include "windows/BoxKeeper.h"

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define VOLTESSA_HAVE_XCB 1
#endif

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace windows {
namespace {

// The widget whose native window is `window`, or null.
QWidget* WidgetOf(const QWindow* window) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->windowHandle() == window) return w;
  }
  return nullptr;
}

// Whether `window` is one that `box` blocks: another window of ours, not
// the box, nor a popup or tool tip, nor a window of the box's own.
bool Blocks(QWidget* box, const QWindow* window) {
  if (window == nullptr || window == box->windowHandle()) return false;
  if (window->type() == Qt::Popup || window->type() == Qt::ToolTip) return false;
  for (QWidget* w = WidgetOf(window); w != nullptr; w = w->parentWidget()) {
    if (w == box) return false;
  }
  return true;
}

// How long an activation may take before it counts as declined.
constexpr int kActivationMs = 300;

// Shows the box anew: every compositor and window manager puts a window
// that maps in front. The widget's own hide and show, not the dialog's,
// whose hide would end the box's loop as if it had been closed. The
// control that had the focus in the box has it again.
void Remap(QWidget* box) {
  const QPointer<QWidget> focus = box->focusWidget();
  box->QWidget::setVisible(false);
  box->QWidget::setVisible(true);
  box->activateWindow();
  if (focus != nullptr) focus->setFocus(Qt::ActiveWindowFocusReason);
}

class Keeper : public QObject, public QAbstractNativeEventFilter {
 public:
  using QObject::QObject;

  // On X11 Qt itself hands the focus of a blocked window on to its box,
  // by asking the window manager to activate the box, and tells nothing
  // of it (its focus window stays the box); a manager that declines
  // (sway's Xwayland, by default) leaves the keyboard with the blocked
  // window, and the box behind it. So the X focus is followed here, and
  // the box shown anew when the activation has not come.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
#ifdef VOLTESSA_HAVE_XCB
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_FOCUS_IN) return false;
    x_focus_ = static_cast<const xcb_focus_in_event_t*>(message)->event;
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr || !box->isVisible()) return false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->internalWinId() != x_focus_ || !Blocks(box, w->windowHandle())) continue;
      QTimer::singleShot(kActivationMs, box, [this, box = QPointer<QWidget>(box)] {
        if (box != nullptr && box == QApplication::activeModalWidget() &&
            x_focus_ != box->internalWinId()) {
          Remap(box);
        }
      });
    }
#else
    (void)type;
    (void)message;
#endif
    return false;
  }

  void FocusChanged(QWindow* focused) {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr || !box->isVisible() || !Blocks(box, focused)) return;
    // Once Qt has done with the activation it is telling of.
    QTimer::singleShot(0, box, [box = QPointer<QWidget>(box)] {
      if (box != nullptr && box == QApplication::activeModalWidget()) BringBack(box);
    });
  }

 private:
  WId x_focus_ = 0;  // the X window that had the input focus last
};

}  // namespace

void WindowStateChanged(QWidget* window) {
  if (window == QApplication::activeModalWidget() && window->isMinimized()) {
    // The window goes with its box, rather than stay in sight blocked.
    if (QWidget* owner = window->parentWidget()) owner->window()->showMinimized();
  }
}

void BringBack(QWidget* box) {
  if (box->isMinimized()) box->setWindowState(box->windowState() & ~Qt::WindowMinimized);
  // A Wayland client cannot raise a window, and an activation may be
  // turned into a mere "urgent" mark (sway's default): a box shown anew
  // is the one way to the front there.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    Remap(box);
    return;
  }
  box->raise();
  box->activateWindow();
}

void KeepBoxesInReach() {
  auto* keeper = new Keeper(qApp);
  qApp->installNativeEventFilter(keeper);
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, keeper, &Keeper::FocusChanged);
}

}  // namespace windows
