// Pictures drawn for the device pixel ratio of the screen a window is on
// (the text's side of it is the look keeper's, LookKeeper.h).
//
//   PictureFor(qr, 2.0)    -> 500 x 496 device pixels, each pixel doubled
//   PictureFor(qr, 1.5)    -> 375 x 372 device pixels, no new colours
#pragma once

#include <QImage>
#include <QPixmap>

namespace look {

// `picture` (a sharp-edged drawing such as a QR code) as a pixmap for
// `ratio`: scaled to the device size by repeating pixels, never blending
// them, so that every edge stays clean. At integer ratios each pixel
// becomes a square of ratio x ratio; at fractional ones edges move by at
// most one device pixel. The pixmap's own ratio is `ratio`, so it is drawn
// at the picture's logical size.
QPixmap PictureFor(const QImage& picture, qreal ratio);

}  // namespace look
