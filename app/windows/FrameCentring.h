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
//     const QRect area = windows::PlacementArea(box->parentWidget());
//     if (area.isEmpty()) return;
//     // A window's position is its frame's.
//     box->move(windows::CentredFrame(box->size().grownBy(frame), area, area));
//   });
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace windows {

// Places the window for the frame margins it is given.
using Placement = std::function<void(const QMargins& frame)>;

// Calls `place(expected)` now and, while `expected` is null, again with the
// real frame once it is known and differs. Called again for the same
// window (a box shown once more), it starts over.
void CentreByFrame(QWidget* window, const QMargins& expected, Placement place);

// Where windows are placed, the forms and the boxes alike: the free area
// of the owner's screen for a window that has an owner, of the primary
// screen otherwise; empty where there is no screen (none yet, or none
// left).
QRect PlacementArea(const QWidget* owner);

// The top-left corner, for move(), of a frame of `frame_size` centred over
// `over` and moved inside `area` (to its top-left corner where it is the
// larger).
QPoint CentredFrame(QSize frame_size, const QRect& over, const QRect& area);

}  // namespace windows
