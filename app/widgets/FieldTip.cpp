#include "widgets/FieldTip.h"

#include <QEvent>
#include <QLineEdit>

#include "widgets/Accessible.h"

TFieldTip::TFieldTip(QWidget* window) : QLabel(window) {
  setObjectName(QStringLiteral("voltessa_field_tip"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The colours of a tool tip, the same in a light and a dark scheme: a
  // note that stands out from the window's face in either.
  setStyleSheet(QStringLiteral(
      "TFieldTip { background: #ffffe1; color: #000000;"
      " border: 1px solid #767676; padding: 1px 4px; }"));
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &TFieldTip::Dismiss);
  hide();
}

TFieldTip* TFieldTip::Of(const QWidget* window) {
  return window->findChild<TFieldTip*>(QString(), Qt::FindDirectChildrenOnly);
}

void TFieldTip::Show(QWidget* field, const QRect& row, const QString& text) {
  QWidget* window = field->window();
  TFieldTip* tip = Of(window);
  if (tip == nullptr) tip = new TFieldTip(window);
  if (tip->field_ != field) {
    if (tip->field_ != nullptr) tip->field_->removeEventFilter(tip);
    tip->field_ = field;
    field->installEventFilter(tip);
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
      connect(edit, &QLineEdit::textChanged, tip, &TFieldTip::Dismiss,
              Qt::UniqueConnection);
    }
  }
  tip->setText(text);
  tip->adjustSize();
  const QRect box = QRect(field->mapTo(window, QPoint(0, 0)), field->size());
  QPoint at(row.right() + 1 + kGap, box.center().y() - tip->height() / 2);
  if (at.x() + tip->width() > window->width()) {
    at = QPoint(box.left(), box.bottom() + 1);  // no room beside: below
  }
  tip->move(at);
  tip->raise();
  tip->show();
  tip->timer_.start(kShownMs);
  widgets::Announce(window, text);
}

void TFieldTip::Dismiss() {
  timer_.stop();
  hide();
  if (field_ != nullptr) {
    field_->removeEventFilter(this);
    if (auto* edit = qobject_cast<QLineEdit*>(field_.data())) edit->disconnect(this);
  }
  field_ = nullptr;
}

bool TFieldTip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_ &&
      (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide)) {
    Dismiss();
  }
  return QLabel::eventFilter(watched, event);
}
