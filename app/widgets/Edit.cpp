#include "widgets/Edit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <utility>

#include "platform/Text.h"

namespace {

// Mirrors the rule by which a line edit decides that a key press inserts
// its text: printable text, and no Ctrl or Ctrl+Shift (those are commands;
// Ctrl+Alt is AltGr on some keyboards and does insert).
bool InsertsText(const QKeyEvent& event) {
  const QString text = event.text();
  if (text.isEmpty()) return false;
  const Qt::KeyboardModifiers mods =
      event.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier |
                           Qt::AltModifier | Qt::MetaModifier);
  if (mods == Qt::ControlModifier ||
      mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
    return false;
  }
  const QChar c = text.front();
  return c.isPrint() || c.isSurrogate() || c.category() == QChar::Other_Format ||
         c.category() == QChar::Other_PrivateUse;
}

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(kMaxLength);
  // The blink is the timer of the line control, QLineEdit's one child of
  // that class; without it (another Qt) the cursor simply keeps blinking.
  for (QObject* child : children()) {
    if (qstrcmp(child->metaObject()->className(), "QWidgetLineControl") == 0) {
      line_control_ = child;
      child->installEventFilter(this);
    }
  }
}

bool TEdit::eventFilter(QObject* watched, QEvent* event) {
  // The control's only timer here is the blink's. Each edit shows the
  // cursor again (and restarts the blink), so a cursor held still is shown.
  if (watched == line_control_ && event->type() == QEvent::Timer &&
      text().size() >= kLongText) {
    return true;
  }
  return QLineEdit::eventFilter(watched, event);
}

QString TEdit::FilterTyped(const QString& text) {
  QString kept;
  kept.reserve(text.size());
  for (const QChar c : text) {
    char16_t key = platform::FieldKey(c.unicode());
    emit KeyPress(key);
    if (key != 0) {
      kept.append(QChar(key));
    } else {
      emit Refused(c.unicode());
    }
  }
  return kept;
}

void TEdit::InsertWhole(const QString& text) {
  Replaced replaced{this->text(), {}, cursorPosition(), selectionStart(),
                    static_cast<int>(selectionLength())};
  const int at = hasSelectedText() ? selectionStart() : cursorPosition();
  QString next = replaced.before;
  next.replace(at, replaced.selection_length, text);
  // One layout and no undo commands; the line's own history is cleared.
  setText(next);
  setCursorPosition(at + static_cast<int>(text.size()));
  replaced.after = this->text();
  replaced_ = std::move(replaced);
  emit textEdited(replaced_.after);
}

bool TEdit::CanUndoWhole() const {
  return !isUndoAvailable() && !replaced_.after.isNull() &&
         text() == replaced_.after;
}

void TEdit::Paste(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  const QString text = QGuiApplication::clipboard()->text(mode);
  if (text.size() < kWholeInsert) {
    if (mode == QClipboard::Clipboard) {
      paste();
    } else {
      insert(text);
    }
    return;
  }
  if (mode != QClipboard::Clipboard) deselect();
  InsertWhole(text);
}

void TEdit::Undo() {
  if (!CanUndoWhole()) {
    undo();
    return;
  }
  const Replaced replaced = std::exchange(replaced_, {});
  setText(replaced.before);
  if (replaced.selection_start >= 0) {
    setSelection(replaced.selection_start, replaced.selection_length);
  } else {
    setCursorPosition(replaced.cursor);
  }
  emit textEdited(replaced.before);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() &&
      !isReadOnly() &&
      clipboard->text(QClipboard::Selection).size() >= kWholeInsert) {
    Paste(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void TEdit::dropEvent(QDropEvent* event) {
  // A text dragged within the field moves, which QLineEdit does; a long
  // one dropped from elsewhere goes in at the drop point.
  const QString text = event->mimeData()->text();
  if (event->source() == this || isReadOnly() || text.size() < kWholeInsert) {
    QLineEdit::dropEvent(event);
    return;
  }
  setCursorPosition(cursorPositionAt(event->position().toPoint()));
  event->acceptProposedAction();
  InsertWhole(text);
}

QAction* TEdit::MenuAction(const QMenu& menu, const char* source_text) {
  const QString text = QCoreApplication::translate("QLineEdit", source_text);
  for (QAction* action : menu.actions()) {
    if (action->text() == text || action->text().startsWith(text + u'\t')) {
      return action;
    }
  }
  return nullptr;
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
  // QLineEdit's own menu, with its Paste and Undo made ours.
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (QAction* paste = MenuAction(*menu, "&Paste")) {
    paste->disconnect(this);
    connect(paste, &QAction::triggered, this, [this] { Paste(); });
  }
  if (QAction* undo = MenuAction(*menu, "&Undo")) {
    undo->disconnect(this);
    undo->setEnabled(undo->isEnabled() || CanUndoWhole());
    connect(undo, &QAction::triggered, this, [this] { Undo(); });
  }
  menu->popup(event->globalPos());
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Paste) {
    Paste();
    event->accept();
    return;
  }
  if (event == QKeySequence::Undo) {
    if (!isReadOnly()) Undo();
    event->accept();
    return;
  }
  const bool backspace = event->key() == Qt::Key_Backspace &&
                         !(event->modifiers() & Qt::ControlModifier);
  if (!backspace && !InsertsText(*event)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const QString typed = backspace ? QString(QChar(u'\b')) : event->text();
  const QString kept = FilterTyped(typed);
  if (kept == typed) {
    QLineEdit::keyPressEvent(event);
  } else if (!kept.isEmpty()) {
    // A handler replaced the character: type the replacement.
    QKeyEvent replaced(event->type(), 0, event->modifiers(), kept);
    QLineEdit::keyPressEvent(&replaced);
  } else {
    event->accept();  // discarded
  }
}

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
  const QString committed = event->commitString();
  if (committed.isEmpty()) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  const QString kept = FilterTyped(committed);
  if (kept == committed) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent filtered(event->preeditString(), event->attributes());
  filtered.setCommitString(kept, event->replacementStart(),
                           event->replacementLength());
  QLineEdit::inputMethodEvent(&filtered);
}
