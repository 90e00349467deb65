// A single-line edit whose typed characters pass through KeyPress first.
//
// Every character that a key press or an input method would insert (and
// Backspace, as U+0008) is offered to KeyPress; a handler that sets the key
// to 0 discards it, one that changes it inserts the new character instead.
// Keys that insert nothing (Tab, arrows, Home, End, Delete, Enter) and the
// Ctrl shortcuts (select all, copy, paste, cut, undo) are not offered and
// keep working; text pasted from the clipboard is not filtered.
//
// A full stop typed in a Chinese or Japanese form, "。" (U+3002), "．"
// (U+FF0E) or "｡" (U+FF61), is offered as "." : a Chinese input method in
// its Chinese punctuation mode commits "。" for the "." key, and a price of
// 0.5 must not become 05. The full-width digits "０" to "９" (U+FF10 to
// U+FF19) are offered as "0" to "9": in its full-width mode the same input
// method commits them, with "。" or "．", so that mapping the full stop
// alone made 0.5 typed there a lone "." (0元). That is the core's rule,
// voltessa::FieldKey, through platform/Text.h. Nothing else is mapped (the
// full-width comma and space stay what they are), and a paste keeps its
// text.
//
// There is no length limit below what the calculation reads (QLineEdit's
// own is 32767, which would cut a paste silently and change its value):
// a field holds several megabytes, as much as a QLineEdit can index.
//
// A long paste (kWholeInsert characters or more, from Ctrl+V, Shift+Insert,
// the context menu, the middle button or a drop from elsewhere) goes in as
// one new text: QLineEdit would record one undo command per character
// (hundreds of megabytes for a 10 MB paste). Undo then takes the paste
// out again in one step, once the typing after it has been undone; it has
// no redo. Shorter pastes are QLineEdit's own.
//
// With kLongText characters or more the text cursor stands still instead
// of blinking: Qt 6.4's QLineEdit shapes its whole text on every paint (to
// learn the text's height), and with a 10 MB text each blink kept the
// event loop busy for seconds, so the window never answered.
#pragma once

#include <QClipboard>
#include <QMenu>
#include <QLineEdit>

#include <limits>

class TEdit : public QLineEdit {
  Q_OBJECT

 public:
  static constexpr int kMaxLength = std::numeric_limits<int>::max();
  static constexpr qsizetype kWholeInsert = 16 * 1024;
  static constexpr qsizetype kLongText = 256 * 1024;

  explicit TEdit(QWidget* parent = nullptr);

  // Offers each character of `text` to KeyPress, a full stop as "." (see
  // above); returns what is left.
  QString FilterTyped(const QString& text);

  // Pastes the clipboard (or the X selection) as Ctrl+V (the middle button)
  // does, unfiltered.
  void Paste(QClipboard::Mode mode = QClipboard::Clipboard);
  // Undoes the last edit, the way Ctrl+Z does.
  void Undo();

  // The action of QLineEdit's context menu whose untranslated text is
  // `source_text` ("&Paste"), or null. (Qt 6.4 gives them no names.)
  static QAction* MenuAction(const QMenu& menu, const char* source_text);

 signals:
  void KeyPress(char16_t& key);
  // A typed character that KeyPress discarded (see widgets/FieldTip.h).
  void Refused(char16_t typed);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What a long paste replaced, for its one undo step.
  struct Replaced {
    QString before;  // the whole text before the paste
    QString after;   // and after it, to tell that nothing else changed it
    int cursor = 0;
    int selection_start = -1;
    int selection_length = 0;
  };

  // Puts `text` in place of the selection, or at the cursor, unfiltered.
  void InsertWhole(const QString& text);
  bool CanUndoWhole() const;

  Replaced replaced_;
  QObject* line_control_ = nullptr;  // QLineEdit's own, which runs the blink
};
