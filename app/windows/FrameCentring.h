// Centring a top-level window by its whole frame, title bar included, for
// the forms and the message boxes alike.
//
// On X11 the window manager adds the frame only as it maps the window, so
// a window is placed first by the frame expected then (none, or that of a
// window of ours already on the screen) and, when none was expected, once
// more as soon as its real frame is known (the first move or activation
// that finds one tells) if that differs: a step of half the frame's size.
//
//   windows::CentreByFrame(box, expected, [box](const QMargins& frame) {
//     QRect r(QPoint(), box->size().grownBy(frame));
//     r.moveCenter(area.center());
//     box->move(r.topLeft());  // a window's position is its frame's
//   });
#pragma once

#include <QMargins>

#include <functional>

class QWidget;

namespace windows {

// Places the window for the frame margins it is given.
using Placement = std::function<void(const QMargins& frame)>;

// Calls `place(expected)` now and, while `expected` is null, again with the
// real frame once it is known and differs. Called again for the same
// window (a box shown once more), it starts over.
void CentreByFrame(QWidget* window, const QMargins& expected, Placement place);

}  // namespace windows
