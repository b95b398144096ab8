#include "platform/picture.h"

#include <QImageWriter>
#include <QPainter>

#include "platform/qpainter_surface.h"

namespace kelvaro {

namespace {
// The largest picture made: 2^28 pixels, a gigabyte of colour. A larger request (a huge window
// times a huge size factor from a file) is refused before anything is allocated.
constexpr qint64 maxPixels = qint64(1) << 28;
}  // namespace

std::unique_ptr<QtPicture> QtPicture::make(int width, int height) {
  if (width <= 0 || height <= 0 || qint64(width) * height > maxPixels) return nullptr;
  // QImage refuses sizes whose bytes it cannot address, and a failed allocation leaves it null.
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return nullptr;
  image.fill(Qt::white);
  return std::unique_ptr<QtPicture>(new QtPicture(std::move(image)));
}

QtPicture::QtPicture(QImage image) : image_(std::move(image)) {}

QtPicture::~QtPicture() { endPainting(); }

void QtPicture::beginPainting() {
  if (painter_) return;
  painter_ = std::make_unique<QPainter>(&image_);
  painter_->setRenderHint(QPainter::Antialiasing);
  painter_->setRenderHint(QPainter::TextAntialiasing);
  surface_ = std::make_unique<QPainterSurface>(*painter_, image_.width(), image_.height());
}

void QtPicture::endPainting() {
  surface_.reset();
  if (painter_) painter_->end();
  painter_.reset();
}

Surface& QtPicture::surface() {
  beginPainting();
  return *surface_;
}

QImage QtPicture::image() {
  endPainting();
  return image_;
}

bool QtPicture::savePng(const std::string& path, std::string& error) {
  endPainting();
  QImageWriter writer(QString::fromStdString(path), "png");
  if (writer.write(image_)) return true;
  error = writer.errorString().toStdString();
  return false;
}

}  // namespace kelvaro
