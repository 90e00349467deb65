// voltessa-aboutpic: draws the About page's picture, a QR code for
// "http://<host>/" with the program's badge over its middle.
//
//   voltessa-aboutpic <output.png> <host>
//
// The picture is 250 x 248 pixels, 8 bits per channel RGBA. The code is
// encoded at error-correction level H, so that it still reads with the
// badge covering its centre, and is drawn with a whole number of pixels
// per module, centred, with a quiet zone of at least four modules, on a
// white card whose rounded corners are transparent. The host is not
// checked here: the build validates it before it gets this far.
//
// Runs at build time on the build host; it only needs QImage and QPainter
// on the raster engine, never a display or a QGuiApplication.
#include <qrencode.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 250;
constexpr int kHeight = 248;
constexpr int kQuietModules = 4;
constexpr double kCardRadius = 10.0;
// Badge diameter as a share of the code's width. With its white ring it
// hides 7 to 9% of the code, well inside what level H recovers; zbar
// still reads both the shortest and the longest host at 0.36.
constexpr double kBadgeShare = 0.26;

// The colours and the bolt of the application icon (resources/icon.svg).
const QColor kInk(0x23, 0x19, 0x42);
const QColor kViolet(0x74, 0x40, 0xc8);
const QColor kYellow(0xff, 0xd2, 0x1f);
const QColor kRed(0xe3, 0x26, 0x2d);
const QPolygonF kBolt{{61, 39}, {72, 39}, {67, 62}, {82, 62},
                      {52, 95}, {59, 71}, {45, 71}};
const QPointF kBoltCentre(63.5, 67.0);
constexpr double kBoltHeight = 56.0;

struct QrFree {
  void operator()(QRcode* code) const { QRcode_free(code); }
};
using QrPtr = std::unique_ptr<QRcode, QrFree>;

void DrawCode(QPainter& p, const QRcode& code, int module, QPoint origin) {
  p.setRenderHint(QPainter::Antialiasing, false);
  for (int y = 0; y < code.width; ++y)
    for (int x = 0; x < code.width; ++x)
      if (code.data[y * code.width + x] & 1)
        p.fillRect(origin.x() + x * module, origin.y() + y * module, module,
                   module, kInk);
}

void DrawBadge(QPainter& p, QPointF centre, double radius, double gap) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(centre, radius + gap, radius + gap);
  p.setBrush(kViolet);
  p.drawEllipse(centre, radius, radius);
  const double face = radius * 0.8;
  p.setBrush(kYellow);
  p.drawEllipse(centre, face, face);

  p.save();
  p.translate(centre);
  const double scale = face * 1.5 / kBoltHeight;
  p.scale(scale, scale);
  p.translate(-kBoltCentre);
  p.setPen(QPen(kRed, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(kRed);
  p.drawPolygon(kBolt);
  p.restore();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <output.png> <host>\n", argv[0]);
    return 2;
  }
  const std::string text = std::string("http://") + argv[2] + "/";
  const QrPtr code(
      QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_H, QR_MODE_8, 1));
  if (!code) {
    std::perror("voltessa-aboutpic: cannot encode the QR code");
    return 1;
  }
  const int module =
      std::min(kWidth, kHeight) / (code->width + 2 * kQuietModules);
  if (module < 1) {
    std::fprintf(stderr, "voltessa-aboutpic: host too long for the picture\n");
    return 1;
  }

  QImage image(kWidth, kHeight, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  image.setDotsPerMeterX(3780);  // 96 dpi, the window's design resolution
  image.setDotsPerMeterY(3780);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0, 0, kWidth, kHeight), kCardRadius, kCardRadius);

    const int size = code->width * module;
    const QPoint origin((kWidth - size) / 2, (kHeight - size) / 2);
    DrawCode(p, *code, module, origin);
    const double badge = size * kBadgeShare / 2;
    DrawBadge(p, QPointF(origin) + QPointF(size / 2.0, size / 2.0), badge,
              std::max<double>(module, badge * 0.12));
  }
  if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "voltessa-aboutpic: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
