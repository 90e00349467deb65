// The application icon: every size the icon theme has, so that shells and
// title bars pick one drawn for their size rather than scaling one down.
// Those up to 64 pixels (title bars, task bars) are there when the first
// window maps; the larger ones, which take several milliseconds to decode
// and to hand to the window system, follow once a window has been painted.
//
//   platform::SetApplicationIcon();  // once, at start-up
#pragma once

namespace platform {

void SetApplicationIcon();

}  // namespace platform
