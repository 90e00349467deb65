// Decoding the program's own PNG pictures (its resources) cheaply.
//
// Qt's image reader, whatever format it is told, first reads the metadata
// of every image-format plugin installed (GIF, ICO, JPEG and whatever else
// is there) to see whether one of them claims PNG. The start-up needs one
// small picture, the window icon, so it is decoded with libpng directly:
// no plugin directory is scanned.
//
//   QImage icon = platform::ReadPng(u":/icons/64.png"_s);  // 64 x 64 ARGB32
//   ReadPng(u":/missing.png"_s).isNull()               // true
#pragma once

#include <QImage>
#include <QString>

namespace platform {

// The picture in the PNG file or resource at `path`, as 8-bit ARGB32 (not
// premultiplied), whatever the file's colour type; a null image if it
// cannot be read or is not a PNG.
QImage ReadPng(const QString& path);

}  // namespace platform
