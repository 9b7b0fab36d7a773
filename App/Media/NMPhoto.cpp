#include "App/Media/NMPhoto.h"

#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/ImageLoaderRegistry.h"

#include <QImageReader>

namespace {

// Reads the file, turned upright as its metadata says; a file that is missing or not a picture is
// logged and answers a null image.
QImage readImageFile(const QString& path) {
  QImageReader reader(path);
  reader.setAutoTransform(true);
  QImage image = reader.read();
  if (image.isNull())
    Log::line(QStringLiteral("NMPhoto: cannot read the picture \"%1\": %2").arg(path, reader.errorString()));
  return image;
}

void onMainThread(std::function<void()> work) {
  if (MainQueue::isMainThread()) work();
  else MainQueue::async(std::move(work));
}

}  // namespace

NMPhoto::NMPhoto(const QImage& image) : underlyingImage_(image) {}
NMPhoto::NMPhoto(const QString& path) : photoPath_(path) {}
NMPhoto::NMPhoto(const QUrl& url) : photoURL_(url) {}

std::shared_ptr<NMPhoto> NMPhoto::photoWithImage(const QImage& image) { return std::make_shared<NMPhoto>(image); }
std::shared_ptr<NMPhoto> NMPhoto::photoWithFilePath(const QString& path) { return std::make_shared<NMPhoto>(path); }
std::shared_ptr<NMPhoto> NMPhoto::photoWithURL(const QUrl& url) { return std::make_shared<NMPhoto>(url); }

QList<std::shared_ptr<NMPhoto>> NMPhoto::photosWithImages(const QVariantList& images) {
  QList<std::shared_ptr<NMPhoto>> photos;
  photos.reserve(images.size());
  for (const QVariant& element : images)
    if (element.typeId() == QMetaType::QImage) photos.append(photoWithImage(element.value<QImage>()));
  return photos;
}

QList<std::shared_ptr<NMPhoto>> NMPhoto::photosWithFilePaths(const QVariantList& paths) {
  QList<std::shared_ptr<NMPhoto>> photos;
  photos.reserve(paths.size());
  for (const QVariant& element : paths)
    if (element.typeId() == QMetaType::QString) photos.append(photoWithFilePath(element.toString()));
  return photos;
}

QList<std::shared_ptr<NMPhoto>> NMPhoto::photosWithURLs(const QVariantList& urls) {
  QList<std::shared_ptr<NMPhoto>> photos;
  photos.reserve(urls.size());
  for (const QVariant& element : urls) {
    if (element.typeId() == QMetaType::QUrl) photos.append(photoWithURL(element.toUrl()));
    else if (element.typeId() == QMetaType::QString) photos.append(photoWithURL(QUrl(element.toString())));
  }
  return photos;
}

void NMPhoto::loadUnderlyingImageAndNotify() {
  if (!underlyingImage_.isNull()) {
    imageLoadingComplete();
  } else if (!photoPath_.isEmpty()) {
    loadImageFromFileAsync();
  } else if (!photoURL_.isEmpty()) {
    downloadImage();
  } else {
    underlyingImage_ = QImage();
    imageLoadingComplete();
  }
}

void NMPhoto::unloadUnderlyingImage() {
  if (!photoPath_.isEmpty() || !photoURL_.isEmpty()) underlyingImage_ = QImage();
}

QImage NMPhoto::decodedImageWithImage(const QImage& image) {
  if (image.isNull()) return image;
  const QImage::Format paintable = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  if (image.format() == paintable) return image;
  const QImage decoded = image.convertToFormat(paintable);
  return decoded.isNull() ? image : decoded;
}

// Read and decoded on a worker; stored and announced on the main thread, where the pages read it.
void NMPhoto::loadImageFromFileAsync() {
  std::shared_ptr<NMPhoto> self = weak_from_this().lock();
  if (!self) {
    // Not shared, so nothing could keep it alive for a worker: read it here.
    underlyingImage_ = decodedImageWithImage(readImageFile(photoPath_));
    imageLoadingComplete();
    return;
  }
  GlobalQueue::async([self, path = photoPath_] {
    const QImage image = decodedImageWithImage(readImageFile(path));
    MainQueue::async([self, image] {
      self->underlyingImage_ = image;
      self->imageLoadingComplete();
    });
  });
}

// The callbacks hold the photo until the loader lets them go. A failed download is announced too,
// so the page shows its failure state instead of spinning.
void NMPhoto::downloadImage() {
  std::shared_ptr<NMPhoto> self = weak_from_this().lock();
  const std::shared_ptr<IImageLoader> loader = ImageLoaderRegistry::defaultLoader();
  if (!self || !loader) {
    Log::line(QStringLiteral("NMPhoto: no loader for \"%1\"").arg(photoURL_.toString()));
    imageLoadingComplete();
    return;
  }
  const QUrl url = photoURL_;
  loader->loadImageWithURL(
      url, [self](qint64 received, qint64 expected) { self->reportProgress(received, expected); },
      [self, url](const QImage& image, const ImageLoadError& error) {
        if (image.isNull())
          Log::line(QStringLiteral("NMPhoto: the picture \"%1\" did not load: %2").arg(url.toString(), error.message));
        MainQueue::async([self, image] {
          if (!image.isNull()) self->underlyingImage_ = image;
          self->imageLoadingComplete();
        });
      });
}

// A size the server did not announce gives no share to report; the share never leaves 0..1.
void NMPhoto::reportProgress(qint64 receivedSize, qint64 expectedSize) {
  if (expectedSize <= 0) return;
  const double progress = qBound(0.0, double(receivedSize) / double(expectedSize), 1.0);
  std::shared_ptr<NMPhoto> self = shared_from_this();
  onMainThread([self, progress] {
    if (self->progressUpdateBlock_) self->progressUpdateBlock_(progress);
  });
}

void NMPhoto::imageLoadingComplete() {
  NotificationCenter::defaultCenter().postNotification(NMPhoto_LOADING_DID_END_NOTIFICATION,
                                                      static_cast<const INMPhoto*>(this));
}
