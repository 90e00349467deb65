#include "platform/Edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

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

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) { setMaxLength(kMaxLength); }

QString TEdit::FilterTyped(const QString& text) {
  QString kept;
  kept.reserve(text.size());
  for (const QChar c : text) {
    char16_t key = c.unicode();
    emit KeyPress(key);
    if (key != 0) kept.append(QChar(key));
  }
  return kept;
}

void TEdit::keyPressEvent(QKeyEvent* event) {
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
