#include "widgets/Button.h"

#include <QKeyEvent>

void TButton::keyPressEvent(QKeyEvent* event) {
  const bool enter =
      event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && !event->isAutoRepeat() && !isDefault() && !autoDefault()) {
    event->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}
