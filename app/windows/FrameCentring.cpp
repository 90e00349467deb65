#include "windows/FrameCentring.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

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

}  // namespace windows
