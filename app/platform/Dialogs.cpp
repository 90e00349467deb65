#include "platform/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <string_view>

#include "platform/Application.h"
#include "voltessa/errors.h"

namespace platform {
namespace {

MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}

QString Caption() {
  return Application != nullptr ? Application->Title
                                : QCoreApplication::applicationName();
}

void Run(QMessageBox& box) {
  if (Hook()) {
    Hook()(box);
  } else {
    box.exec();
  }
}

}  // namespace

void SetMessageBoxHook(MessageBoxHook hook) { Hook() = std::move(hook); }

void ShowNotice(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, Caption(), text);
  // Our own text, not the standard button, so that no translation
  // changes it.
  box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  // No owner: the box is centred on the screen rather than on a window.
  Run(box);
}

void ShowError(const QString& message) {
  const std::u16string_view view(
      reinterpret_cast<const char16_t*>(message.utf16()),
      static_cast<std::size_t>(message.size()));
  QMessageBox box(QMessageBox::Critical, Caption(),
                  QString::fromStdU16String(voltessa::MessageWithFullStop(view)),
                  QMessageBox::Ok, QApplication::activeWindow());
  Run(box);
}

}  // namespace platform
