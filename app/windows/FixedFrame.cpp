#include "windows/FixedFrame.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace windows {
namespace {

constexpr char kGuardName[] = "voltessaMaximizeGuard";

// How long to wait for the compositor to answer a maximize request before
// the size limits go back anyway (a compositor may ignore the request).
constexpr int kAnswerMs = 2000;

class MaximizeGuard : public QObject {
 public:
  explicit MaximizeGuard(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QLatin1String(kGuardName));
    window->installEventFilter(this);
    // Emitted inside the title bar's request, before the compositor's
    // answer arrives: the limits must be gone by the time it is applied.
    connect(window->windowHandle(), &QWindow::windowStateChanged, this,
            [this](Qt::WindowState state) {
              if (state == Qt::WindowMaximized) Lift();
            });
    answer_.setSingleShot(true);
    answer_.setInterval(kAnswerMs);
    connect(&answer_, &QTimer::timeout, this, [this] {
      Restore();
      Unmaximize();
    });
  }

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    // A window whose layout fixes its size (a message box) fixes it again
    // on every relayout, which the resize would start: it waits until the
    // limits are back.
    if (event->type() == QEvent::LayoutRequest && lifted_) {
      relayout_ = true;
      return true;
    }
    if (event->type() == QEvent::Resize && lifted_) {
      if (window_->windowHandle()->windowStates() & Qt::WindowMaximized) {
        // The maximized size has been taken: ask to be restored, out of
        // the resize's own processing.
        QTimer::singleShot(0, this, [this] { Unmaximize(); });
      } else {
        Restore();  // the compositor has restored the window
      }
    }
    return false;
  }

 private:
  void Lift() {
    if (lifted_) return;
    lifted_ = true;
    minimum_ = window_->minimumSize();
    maximum_ = window_->maximumSize();
    window_->setMinimumSize(0, 0);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    answer_.start();
  }
  void Restore() {
    if (!lifted_) return;
    lifted_ = false;
    answer_.stop();
    window_->setMinimumSize(minimum_);
    window_->setMaximumSize(maximum_);
    if (relayout_) {
      relayout_ = false;
      QCoreApplication::postEvent(window_, new QEvent(QEvent::LayoutRequest));
    }
  }
  void Unmaximize() {
    QWindow* handle = window_->windowHandle();
    handle->setWindowStates(handle->windowStates() & ~Qt::WindowMaximized);
  }

  QWidget* window_;
  QTimer answer_;
  bool lifted_ = false;
  bool relayout_ = false;
  QSize minimum_;
  QSize maximum_;
};

}  // namespace

bool TitleBarsMayMaximize() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void KeepFromMaximizing(QWidget* window) {
  if (window->windowHandle() == nullptr ||
      window->findChild<QObject*>(QLatin1String(kGuardName),
                                  Qt::FindDirectChildrenOnly) != nullptr) {
    return;
  }
  new MaximizeGuard(window);
}

}  // namespace windows
