// A push button that Enter and Return press while it has the focus, as
// Space does; a QPushButton takes them only as a dialog's default button.
// The button never becomes a default or cancel button: Enter elsewhere in
// the window (in a field, in the result area) presses nothing.
#pragma once

#include <QPushButton>

class TButton : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
