// The About page's host label: it shows the whole host, whatever its
// length. The label keeps its place and width while the host fits; a
// longer host widens it (moving it left only as far as the page needs),
// and a host wider than the page is broken into lines after its dots. It
// grows upwards, so that the picture below it stays clear.
//
//   page 498 wide, label at 200,64 84 x 12, 6-pixel characters:
//   "localhost"          -> 200,64  84 x 12
//   "voltessa.example"   -> 200,64  96 x 12
//   a 253-character host -> 0,28   498 x 48 (four lines)
#pragma once

#include <QString>

class QLabel;
class QWidget;

void FitHostLabel(QLabel* label, const QString& host, int page_width);

// Gives `image` the PNG picture at `png` when `page` is first shown. The
// About picture is decoded then rather than at start-up, which it would
// only slow down for a page most users never open. The picture is drawn
// for the device pixel ratio of the window's screen, and drawn anew when
// that changes, so that its edges stay sharp (look/ScreenFit.h).
void SetPictureWhenShown(QWidget* page, QLabel* image, const QString& png);
