// Keeps a modal box within the user's reach on every window system.
//
// A compositor is free to stack a box below the window it blocks: sway
// 1.7 raises the window that was clicked, native and under Xwayland alike,
// and the window then looks frozen, with its box out of sight; KWin and
// mutter minimise a box on its own. So, for the box that is open
// (QApplication::activeModalWidget()):
//  - when a window it blocks becomes the active one (a click on it, the
//    task bar, Alt+Tab), the box is brought back, unminimised, raised and
//    activated: on X11 by _NET_ACTIVE_WINDOW (or the input focus, without
//    a window manager), on Wayland by xdg-activation, with a token of the
//    window the user has just activated;
//  - when the box is minimised anyway (a title bar's minimise button, a
//    window menu), the window it blocks is minimised with it, and comes
//    back, with its box, when the user brings it back.
// The boxes offer no minimise button themselves (widgets/Dialogs.h).
//
//   windows::KeepBoxesInReach();  // once, at start-up
//   windows::WindowStateChanged(w);  // from the window policy's filter
#pragma once

class QWidget;

namespace windows {

void KeepBoxesInReach();

// A top-level window's state changed: a box minimised takes its window.
void WindowStateChanged(QWidget* window);

// The box in front again, with the keyboard (what the keeper does).
void BringBack(QWidget* box);

}  // namespace windows
