// The program's two message displays, both modal and captioned with the
// application title.
//
//   ShowNotice(u"输入格式有误."_s)  no icon, one button "OK", centred on
//                                  the screen
//   ShowError(u"Floating point overflow"_s)
//       shows "Floating point overflow." with the error icon and the
//       standard confirm button, owned by the active window
#pragma once

#include <QString>

#include <functional>

class QMessageBox;

namespace platform {

void ShowNotice(const QString& text);

// Appends the full stop by the rule of voltessa::MessageWithFullStop.
void ShowError(const QString& message);

// For tests: when set, a box is handed to the hook, fully built, instead
// of being run modally. An empty hook restores the modal boxes.
using MessageBoxHook = std::function<void(QMessageBox& box)>;
void SetMessageBoxHook(MessageBoxHook hook);

}  // namespace platform
