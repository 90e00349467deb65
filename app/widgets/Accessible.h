// What a screen reader is told about the program's windows, beyond what
// Qt's own accessible interfaces say.
//
//   a TForm       role frame (Qt says filler for a plain widget window);
//                 a control the program has hidden (Edit_SoftVer, which
//                 only holds the version text) is left out of its children
//   a TMessageBox role alert, named by its caption and described by its
//                 message, as Qt's QMessageBox: a screen reader speaks
//                 caption and message as the box is activated (Orca
//                 needs no alert event besides)
//
// Announce(Form1, u"每日耗电花费金额：5元"_s) has a screen reader speak the
// text at once, wherever the focus is: Qt 6.4 has no announcement, so the
// text is shown to assistive technologies as a notification, an object
// that they present when it appears and that the eye never sees.
#pragma once

#include <QString>

class QWidget;

namespace widgets {

// Installs the interfaces above; once, before the first window is shown
// (repeated calls do nothing).
void InstallAccessibility();

void Announce(QWidget* window, const QString& text);

}  // namespace widgets
