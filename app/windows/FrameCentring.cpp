#include "windows/FrameCentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace windows {
namespace {

constexpr char kName[] = "voltessaFrameCentring";

class Centring : public QObject {
 public:
  explicit Centring(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QLatin1String(kName));
    window->installEventFilter(this);
  }

  void Start(const QMargins& expected, Placement place) {
    expected_ = expected;
    place_ = std::move(place);
    Place();
  }

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (pending_ &&
        (event->type() == QEvent::Move || event->type() == QEvent::WindowActivate)) {
      const QWindow* handle = window_->windowHandle();
      const QMargins actual = handle != nullptr ? handle->frameMargins() : QMargins();
      if (!actual.isNull()) {
        pending_ = false;
        if (actual != expected_) {
          expected_ = actual;
          Place();
        }
      }
    }
    return false;
  }

 private:
  void Place() {
    place_(expected_);
    pending_ = expected_.isNull();
  }

  QWidget* window_;
  QMargins expected_;
  Placement place_;
  bool pending_ = false;
};

}  // namespace

void CentreByFrame(QWidget* window, const QMargins& expected, Placement place) {
  auto* centring = window->findChild<Centring*>(QLatin1String(kName),
                                                Qt::FindDirectChildrenOnly);
  if (centring == nullptr) centring = new Centring(window);
  centring->Start(expected, std::move(place));
}

QRect PlacementArea(const QWidget* owner) {
  const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

QPoint CentredFrame(QSize frame_size, const QRect& over, const QRect& area) {
  QRect frame(QPoint(), frame_size);
  frame.moveCenter(over.center());
  const auto inside = [](int at, int low, int size, int area_size) {
    return std::max(low, std::min(at, low + area_size - size));
  };
  return {inside(frame.left(), area.left(), frame.width(), area.width()),
          inside(frame.top(), area.top(), frame.height(), area.height())};
}

}  // namespace windows
