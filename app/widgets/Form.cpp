#include "widgets/Form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "windows/FrameCentring.h"

TForm::TForm(QWidget* parent) : QWidget(parent) {}

// A form opens in the centre of the screen the first time it is shown;
// later the user decides where it stands. Centred is said of the whole
// window, frame and title bar included. On X11 the window manager adds
// the frame only as it maps the window, so the form is centred first by
// what is known then and once more as soon as the frame is known
// (windows/FrameCentring.h), a step of half the frame's size.
void TForm::setVisible(bool visible) {
  if (visible && !placed_ && isWindow()) {
    placed_ = true;
    windows::CentreByFrame(this, QMargins(),
                           [this](const QMargins& frame) { CentreByFrame(frame); });
  }
  QWidget::setVisible(visible);
}

void TForm::CentreByFrame(const QMargins& margins) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  QRect frame(QPoint(), size().grownBy(margins));
  frame.moveCenter(area.center());
  // On a screen smaller than the frame, its top-left corner stays on the
  // screen, and with it the title bar the window is moved by.
  frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
  frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
  move(frame.topLeft());  // a window's position is its frame's
}

void TForm::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted()) emit Closed();
}
