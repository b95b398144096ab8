/*
 * Builds the fixed-pitch Courier font; a size of zero or less keeps its default pixel size.
 */
#include "platform/fonts.h"

namespace kelvaro {

QFont courierFont(int pixelSize) {
  QFont courier(QStringLiteral("Courier"));
  courier.setStyleHint(QFont::TypeWriter);
  courier.setFixedPitch(true);
  if (pixelSize > 0) courier.setPixelSize(pixelSize);
  return courier;
}

}  // namespace kelvaro
