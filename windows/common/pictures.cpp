#include "windows/common/pictures.h"

#include <QString>

// The resources live in a static library: register them before the first load. (The macro
// declares a function and must stay outside any namespace.)
void initPictureResources() {
  static bool done = false;
  if (!done) {
    Q_INIT_RESOURCE(resources);
    done = true;
  }
}

namespace {

QPixmap loadOnce(QPixmap& kept, const char* fileName) {
  if (kept.isNull()) {
    initPictureResources();
    kept.load(QStringLiteral(":/") + QString::fromLatin1(fileName));
  }
  return kept;
}

}  // namespace

QPixmap kindjpg() {
  static QPixmap kept;
  return loadOnce(kept, "kindjpg.jpg");
}

QPixmap zorvel() {
  static QPixmap kept;
  return loadOnce(kept, "zorvel.png");
}

QPixmap GeoWallAlignmentImage() {
  static QPixmap kept;
  return loadOnce(kept, "GeoWallAlignmentImage.png");
}
