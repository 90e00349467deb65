// Keeps windows that offer no maximize from being maximized by a title bar
// that offers it anyway.
//
// On a Wayland compositor without server-side decorations (weston, GNOME's)
// Qt 6.4 draws the title bar itself, with a maximize button whatever the
// window's flags and size limits, and its private classes are not there to
// replace it. Clicking it asks the compositor to maximize; weston then sizes
// the window to the screen, and a fixed-size window, unable to take that
// size, breaks the protocol: weston ends the connection and the program
// with it. The guard lets the window take the size for that one request,
// asks at once to be restored, and puts its size limits back when the
// compositor has done so. The maximized frame shows for a frame or two.
//
//   KeepFromMaximizing(form);  // once the window has its native window
#pragma once

class QWidget;

namespace windows {

// Whether the title bars are Qt's own, on the Wayland platform.
bool TitleBarsMayMaximize();

// Guards top-level `window`; safe to call more than once.
void KeepFromMaximizing(QWidget* window);

}  // namespace windows
