#include "platform/Png.h"

#include <QFile>
#include <QSysInfo>

#include <png.h>

namespace platform {

QImage ReadPng(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();

  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&png, bytes.constData(),
                                       static_cast<size_t>(bytes.size())) == 0) {
    return {};
  }
  // QImage::Format_ARGB32 is one 32-bit word per pixel, 0xAARRGGBB, so its
  // byte order in memory follows the host's.
  png.format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FORMAT_BGRA
                                                              : PNG_FORMAT_ARGB;
  QImage image(static_cast<int>(png.width), static_cast<int>(png.height),
               QImage::Format_ARGB32);
  if (image.isNull() ||
      png_image_finish_read(&png, nullptr, image.bits(),
                            static_cast<png_int_32>(image.bytesPerLine()),
                            nullptr) == 0) {
    png_image_free(&png);
    return {};
  }
  return image;
}

}  // namespace platform
