// What every top-level window of the program, message boxes and context
// menus included, gets as it is shown, from one application-wide filter:
//  - its text drawn for its screen (look/LookKeeper.h);
//  - on Wayland, no maximize from a title bar of Qt's (FixedFrame.h).
// The forms and the message boxes also centre themselves by their frame
// (FrameCentring.h).
//
//   windows::InstallWindowPolicy();  // once, at start-up
#pragma once

namespace windows {

void InstallWindowPolicy();

}  // namespace windows
