#include "Platform/UI/Image.h"

#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/Log.h"
#include "Platform/UI/PngPicture.h"

#include <QPixmapCache>
#include <QResource>

#include <future>
#include <mutex>
#include <unordered_map>

namespace {

QString resourcePath(const QString& name) { return QStringLiteral(":/Images/") + name; }

// The app's pictures are PNG files, decoded straight from the resource's bytes: Qt's image reader
// would scan the system's image plugins first (a reader left to find the format itself even loads
// every one of them to ask each, which cost the first picture of a start about 25 ms and several
// megabytes), and cannot be used while the application object is being made.
QImage readPicture(const QString& name) {
  const QResource resource(resourcePath(name));
  if (!resource.isValid()) return {};
  return PngPicture::decode(resource.uncompressedData());
}

// Reads begun by readAhead whose picture nobody has asked for yet.
struct ReadsAhead {
  std::mutex mutex;
  std::unordered_map<QString, std::future<QImage>> pending;

  static ReadsAhead& shared() {
    static ReadsAhead reads;
    return reads;
  }

  // The read begun for `name`, no longer pending; none if there is none.
  std::future<QImage> take(const QString& name) {
    std::lock_guard lock(mutex);
    const auto found = pending.find(name);
    if (found == pending.end()) return {};
    std::future<QImage> read = std::move(found->second);
    pending.erase(found);
    return read;
  }
};

}  // namespace

void Image::readAhead(const QString& name) {
  auto read = std::make_shared<std::promise<QImage>>();
  {
    ReadsAhead& reads = ReadsAhead::shared();
    std::lock_guard lock(reads.mutex);
    if (!reads.pending.try_emplace(name, read->get_future()).second) return;
  }
  GlobalQueue::async([read, name] { read->set_value(readPicture(name)); });
}

QPixmap Image::imageNamed(const QString& name) {
  const QString path = resourcePath(name);
  QPixmap image;
  if (QPixmapCache::find(path, &image)) return image;
  std::future<QImage> readAhead = ReadsAhead::shared().take(name);
  QImage read = readAhead.valid() ? readAhead.get() : readPicture(name);
  // A palette picture keeps its palette: one byte a pixel instead of four (the full-screen launch
  // picture is 1 MB, not 4), and no conversion at start; the painter reads it through its colours.
  const Qt::ImageConversionFlags flags = read.format() == QImage::Format_Indexed8 ? Qt::NoFormatConversion : Qt::AutoColor;
  image = QPixmap::fromImage(std::move(read), flags);
  if (image.isNull()) {
    Log::line(QStringLiteral("No image named \"%1\" in the app's resources").arg(name));
    return image;
  }
  image.setDevicePixelRatio(kScale);
  QPixmapCache::insert(path, image);
  return image;
}
