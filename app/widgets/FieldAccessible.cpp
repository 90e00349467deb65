#include "widgets/FieldAccessible.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>

namespace widgets {

FieldAccessible::FieldAccessible(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {
  addControllingSignal(QStringLiteral("textChanged(const QString&)"));
  addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* FieldAccessible::edit() const { return static_cast<QLineEdit*>(widget()); }

void* FieldAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface) {
    return static_cast<QAccessibleEditableTextInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(type);
}

QString FieldAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return edit()->text();
  return QAccessibleWidget::text(t);
}

void FieldAccessible::setText(QAccessible::Text t, const QString& text) {
  if (t != QAccessible::Value || edit()->isReadOnly()) {
    QAccessibleWidget::setText(t, text);
    return;
  }
  edit()->setText(text);
}

QAccessible::State FieldAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.editable = !edit()->isReadOnly();
  state.readOnly = edit()->isReadOnly();
  state.selectableText = true;
  return state;
}

void FieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  if (selectionIndex != 0 || !edit()->hasSelectedText()) return;
  *startOffset = edit()->selectionStart();
  *endOffset = edit()->selectionEnd();
}

int FieldAccessible::selectionCount() const { return edit()->hasSelectedText() ? 1 : 0; }

void FieldAccessible::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void FieldAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) edit()->deselect();
}

void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex == 0) edit()->setSelection(startOffset, endOffset - startOffset);
}

int FieldAccessible::cursorPosition() const { return edit()->cursorPosition(); }

void FieldAccessible::setCursorPosition(int position) { edit()->setCursorPosition(position); }

QString FieldAccessible::text(int startOffset, int endOffset) const {
  if (startOffset > endOffset) return {};
  return edit()->text().mid(startOffset, endOffset - startOffset);
}

int FieldAccessible::characterCount() const { return static_cast<int>(edit()->text().size()); }

QRect FieldAccessible::characterRect(int offset) const {
  // From the text cursor, the one place a line edit tells: the characters
  // between it and `offset` measured in the field's font.
  const QString text = edit()->text();
  if (offset < 0 || offset >= text.size()) return {};
  const QFontMetrics metrics(edit()->font());
  const QRect cursor = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const int at = edit()->cursorPosition();
  const int x = offset >= at ? cursor.x() + metrics.horizontalAdvance(text.mid(at, offset - at))
                             : cursor.x() - metrics.horizontalAdvance(text.mid(offset, at - offset));
  const QRect local(x, cursor.y(), metrics.horizontalAdvance(text.at(offset)), cursor.height());
  return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
}

int FieldAccessible::offsetAtPoint(const QPoint& point) const {
  return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

void FieldAccessible::scrollToSubstring(int startIndex, int endIndex) {
  edit()->setCursorPosition(endIndex);
  edit()->setCursorPosition(startIndex);
}

QString FieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  // One run over the whole text (an offset beyond it is in no run).
  const int count = characterCount();
  if (offset < 0 || offset > count) {
    *startOffset = *endOffset = -1;
    return {};
  }
  *startOffset = 0;
  *endOffset = count;
  return {};
}

void FieldAccessible::deleteText(int startOffset, int endOffset) {
  replaceText(startOffset, endOffset, QString());
}

void FieldAccessible::insertText(int offset, const QString& text) {
  replaceText(offset, offset, text);
}

void FieldAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  if (edit()->isReadOnly()) return;
  const int count = characterCount();
  startOffset = std::clamp(startOffset, 0, count);
  endOffset = std::clamp(endOffset, startOffset, count);
  edit()->setSelection(startOffset, endOffset - startOffset);
  edit()->insert(text);
}

}  // namespace widgets
