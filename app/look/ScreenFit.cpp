#include "look/ScreenFit.h"

namespace look {

QPixmap PictureFor(const QImage& picture, qreal ratio) {
  if (ratio == 1.0 || picture.isNull()) return QPixmap::fromImage(picture);
  const QSize device(qRound(picture.width() * ratio),
                     qRound(picture.height() * ratio));
  QPixmap pixmap = QPixmap::fromImage(
      picture.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

}  // namespace look
