#include "widgets/Form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

TForm::TForm(QWidget* parent) : QWidget(parent) {}

// A form opens in the centre of the screen the first time it is shown;
// later the user decides where it stands. Centred is said of the whole
// window, frame and title bar included. On X11 the window manager adds
// the frame only as it maps the window, so the form is centred first by
// what is known then and once more as soon as the frame is known (the
// window manager's first move tells), a step of half the frame's size.
void TForm::setVisible(bool visible) {
  if (visible && !placed_ && isWindow()) {
    placed_ = true;
    awaiting_frame_ = true;
    CentreByFrame();
  }
  QWidget::setVisible(visible);
}

void TForm::CentreByFrame() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect frame(QPoint(), frameGeometry().size());
  frame.moveCenter(screen->availableGeometry().center());
  move(frame.topLeft());  // a window's position is its frame's
}

void TForm::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (awaiting_frame_ && isVisible() && frameGeometry() != geometry()) {
    awaiting_frame_ = false;
    CentreByFrame();
  }
}

void TForm::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted()) emit Closed();
}
