// What a screen reader reads of a single-line field: its whole value.
//
// Qt 6.4's own interface for a QLineEdit gives every offset an empty run
// of text attributes (start == end == offset). Orca 43 splits a line by
// those runs and loses the last character of each: it read 1000 as "100",
// 10 as "1" and 0.5 as "0.". This interface is Qt's in every other way
// (the same role, states, text, selection, cursor and editing), but says
// that one run of attributes, none of them set, covers the whole text:
//
//   attributes(2, &start, &end) == u""_s, start == 0, end == 4  for "1000"
#pragma once

#include <QAccessibleWidget>

class QLineEdit;

namespace widgets {

class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
 public:
  explicit FieldAccessible(QLineEdit* edit);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text t, const QString& text) override;
  QAccessible::State state() const override;

  // QAccessibleTextInterface
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  // QAccessibleEditableTextInterface: as a paste, unfiltered.
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

 private:
  QLineEdit* edit() const;
};

}  // namespace widgets
