#include "App/Share/ShareModel.h"

#include "Platform/UI/Image.h"

namespace {
QImage loadDefaultImage() {
  // Read once: every share model carries the same picture.
  static const QImage picture = Image::imageNamed(QStringLiteral("about.png")).toImage();
  return picture;
}
}  // namespace

ShareModel::ShareModel() : defaultImage_(loadDefaultImage()) {}
