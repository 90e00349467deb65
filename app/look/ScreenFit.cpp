#include "look/ScreenFit.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {

// Marks a window whose screen changes are already followed.
constexpr char kFollowed[] = "voltessaTextFollowsScreen";

void SetStrategy(QWidget* widget, QFont::StyleStrategy strategy) {
  if (widget->font().styleStrategy() == strategy) return;
  QFont font = widget->font();
  font.setStyleStrategy(strategy);
  widget->setFont(font);
}

// Set on every control, not only on the window: a style sheet's font rule
// gives each control a font of its own, which no longer follows the
// window's. At a ratio of 1 the fonts already have the strategy (the
// application's font has it), so nothing is set at start-up.
void ApplyStrategy(QWidget* window) {
  const QFont::StyleStrategy strategy =
      TextStrategyFor(window->devicePixelRatioF());
  SetStrategy(window, strategy);
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (!child->isWindow()) SetStrategy(child, strategy);
  }
}

}  // namespace

QFont::StyleStrategy TextStrategyFor(qreal ratio) {
  return ratio == 1.0 ? QFont::NoAntialias : QFont::PreferAntialias;
}

void FitTextToScreen(QWidget* window) {
  ApplyStrategy(window);
  QWindow* handle = window->windowHandle();
  if (handle == nullptr || handle->property(kFollowed).isValid()) return;
  handle->setProperty(kFollowed, true);
  QObject::connect(handle, &QWindow::screenChanged, window,
                   [window] { ApplyStrategy(window); });
}

QPixmap PictureFor(const QImage& picture, qreal ratio) {
  if (ratio == 1.0 || picture.isNull()) return QPixmap::fromImage(picture);
  const QSize device(qRound(picture.width() * ratio),
                     qRound(picture.height() * ratio));
  QPixmap pixmap = QPixmap::fromImage(
      picture.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

}  // namespace platform
