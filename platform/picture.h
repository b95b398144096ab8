#pragma once
// Off-screen pictures on Qt: a white QImage of a given pixel size, drawn on through the QPainter
// surface and written as PNG.

#include <QImage>
#include <memory>
#include <string>

#include "render/export.h"

class QPainter;

namespace kelvaro {

class QPainterSurface;

class QtPicture : public Picture {
 public:
  /// A white picture of width x height pixels, or nullptr when one that large cannot be held.
  static std::unique_ptr<QtPicture> make(int width, int height);
  ~QtPicture() override;

  Surface& surface() override;
  bool savePng(const std::string& path, std::string& error) override;
  /// The picture as drawn so far (drawing may go on afterwards).
  QImage image();

 private:
  explicit QtPicture(QImage image);
  void beginPainting();
  void endPainting();

  QImage image_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<QPainterSurface> surface_;
};

}  // namespace kelvaro
