// A single-line edit whose typed characters pass through KeyPress first.
//
// Every character that a key press or an input method would insert (and
// Backspace, as U+0008) is offered to KeyPress; a handler that sets the key
// to 0 discards it, one that changes it inserts the new character instead.
// Keys that insert nothing (Tab, arrows, Home, End, Delete, Enter) and the
// Ctrl shortcuts (select all, copy, paste, cut, undo) are not offered and
// keep working; text pasted from the clipboard is not filtered.
//
// There is no length limit below what the calculation reads (QLineEdit's
// own is 32767, which would cut a paste silently and change its value):
// a field holds several megabytes, as much as a QLineEdit can index.
#pragma once

#include <QLineEdit>

#include <limits>

class TEdit : public QLineEdit {
  Q_OBJECT

 public:
  static constexpr int kMaxLength = std::numeric_limits<int>::max();

  explicit TEdit(QWidget* parent = nullptr);

  // Offers each character of `text` to KeyPress; returns what is left.
  QString FilterTyped(const QString& text);

 signals:
  void KeyPress(char16_t& key);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
};
