// The program's one lasting filter on the whole application. What every
// top-level window, message boxes and context menus included, gets as it
// is shown:
//  - its text drawn for its screen (look/LookKeeper.h), again each time
//    it moves to another screen;
//  - on Wayland, no maximize from a title bar of Qt's (FixedFrame.h).
// And, whenever its state changes, a minimised box takes the window it
// blocks along (BoxKeeper.h); the look is kept when the theme or the
// application's font changes (look/LookKeeper.h). (The icon's larger sizes wait for the first paint
// with a filter of their own, which removes itself then: platform/AppIcon.h.)
// The forms and the message boxes also centre themselves by their frame
// (FrameCentring.h).
//
//   windows::InstallWindowPolicy();  // once, at start-up
#pragma once

namespace windows {

void InstallWindowPolicy();

}  // namespace windows
