// Text and pictures drawn for the device pixel ratio of the screen a window
// is on, decided per window and again whenever it moves to another screen.
//
// At a ratio of exactly 1 the text is drawn unsmoothed, which brings the
// stand-in Ming face's hand-tuned 12-pixel bitmaps; at any other ratio
// (150 %, 200 % screens) there are no bitmaps for the size, and unsmoothed
// outlines come out spidery, so the text is smoothed there.
//
//   TextStrategyFor(1.0)   -> QFont::NoAntialias
//   TextStrategyFor(1.5)   -> QFont::PreferAntialias
//   PictureFor(qr, 2.0)    -> 500 x 496 device pixels, each pixel doubled
//   PictureFor(qr, 1.5)    -> 375 x 372 device pixels, no new colours
#pragma once

#include <QFont>
#include <QImage>
#include <QPixmap>

class QWidget;

namespace platform {

QFont::StyleStrategy TextStrategyFor(qreal ratio);

// Gives top-level `window` the text strategy for its screen's ratio now,
// and again each time it changes screens. Safe to call more than once.
void FitTextToScreen(QWidget* window);

// `picture` (a sharp-edged drawing such as a QR code) as a pixmap for
// `ratio`: scaled to the device size by repeating pixels, never blending
// them, so that every edge stays clean. At integer ratios each pixel
// becomes a square of ratio x ratio; at fractional ones edges move by at
// most one device pixel. The pixmap's own ratio is `ratio`, so it is drawn
// at the picture's logical size.
QPixmap PictureFor(const QImage& picture, qreal ratio);

}  // namespace platform
