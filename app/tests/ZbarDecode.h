// The texts of the QR codes zbar finds in a picture, as a phone would read
// them off the screen.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QStringList>

#include <cstring>

#include <zbar.h>

inline QStringList DecodeQr(const QImage& picture) {
  using namespace zbar;  // the C API, which zbar.h puts in a namespace for C++
  const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
  const int w = gray.width(), h = gray.height();
  QByteArray pixels(w * h, '\0');
  for (int y = 0; y < h; ++y) {
    std::memcpy(pixels.data() + y * w, gray.constScanLine(y), w);
  }
  zbar_image_scanner_t* scanner = zbar_image_scanner_create();
  zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
  zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
  zbar_image_t* image = zbar_image_create();
  zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
  zbar_image_set_size(image, w, h);
  zbar_image_set_data(image, pixels.constData(), pixels.size(), nullptr);
  zbar_scan_image(scanner, image);
  QStringList texts;
  for (const zbar_symbol_t* s = zbar_image_first_symbol(image); s != nullptr;
       s = zbar_symbol_next(s)) {
    texts << QString::fromUtf8(zbar_symbol_get_data(s));
  }
  zbar_image_destroy(image);
  zbar_image_scanner_destroy(scanner);
  return texts;
}
