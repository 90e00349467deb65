#include "AboutPage.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QStringList>

#include <algorithm>

#include "platform/Png.h"
#include "look/ScreenFit.h"

namespace {

// Breaks a host into lines no wider than `width`, after its dots. Host
// labels are at most 63 characters, so one always fits a line.
QStringList HostLines(const QString& host, const QFontMetrics& metrics,
                      int width) {
  QStringList lines{QString()};
  const QStringList parts = host.split(u'.');
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString part = parts[i] + (i + 1 < parts.size() ? QStringLiteral(".") : QString());
    if (!lines.back().isEmpty() &&
        metrics.horizontalAdvance(lines.back() + part) > width) {
      lines.append(QString());
    }
    lines.back() += part;
  }
  return lines;
}

// Watches the page for its first show event and sets the picture then;
// from then on it keeps the picture drawn for the ratio of the screen the
// window is on, checked as the picture is about to be painted.
class PictureOnShow : public QObject {
 public:
  PictureOnShow(QWidget* page, QLabel* image, const QString& png)
      : QObject(page), page_(page), image_(image), png_(png) {
    page->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == page_ && event->type() == QEvent::Show) {
      page_->removeEventFilter(this);
      picture_ = platform::ReadPng(png_);
      Fit();
      image_->installEventFilter(this);
    } else if (watched == image_ && event->type() == QEvent::Paint) {
      Fit();
    }
    return false;
  }

 private:
  void Fit() {
    const qreal ratio = image_->devicePixelRatioF();
    if (image_->pixmap().isNull() || image_->pixmap().devicePixelRatio() != ratio) {
      image_->setPixmap(look::PictureFor(picture_, ratio));
    }
  }

  QWidget* page_;
  QLabel* image_;
  QString png_;
  QImage picture_;
};

}  // namespace

void SetPictureWhenShown(QWidget* page, QLabel* image, const QString& png) {
  new PictureOnShow(page, image, png);
}

void FitHostLabel(QLabel* label, const QString& host, int page_width) {
  const QRect place = label->geometry();
  const QFontMetrics metrics(label->font());
  int width = std::max(place.width(), metrics.horizontalAdvance(host));
  int height = place.height();
  if (width > page_width) {
    width = page_width;
    const QStringList lines = HostLines(host, metrics, width);
    label->setText(lines.join(u'\n'));
    height = std::max(height, static_cast<int>(lines.size()) * metrics.height());
  } else {
    label->setText(host);
  }
  label->setAccessibleName(host);
  const int left = std::min(place.left(), page_width - width);
  const int top = std::max(0, place.bottom() + 1 - height);
  label->setGeometry(left, top, width, height);
}
