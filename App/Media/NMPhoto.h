#pragma once

#include "App/Media/INMPhoto.h"

#include <QVariantList>

#include <functional>
#include <memory>

// One photo of the photo browser, from exactly one source: a picture in memory, an image file, or a
// picture address. Loads on demand: a file is read and decoded on a worker, an address goes through
// the image views' loader with progress; the picture is stored and the end of every load announced
// on the main thread, also when nothing came of it, so a page never waits for ever.
class NMPhoto : public INMPhoto, public std::enable_shared_from_this<NMPhoto> {
 public:
  static inline const QString NMPhoto_LOADING_DID_END_NOTIFICATION = QStringLiteral("NMPhoto_LOADING_DID_END_NOTIFICATION");

  // The downloaded share of the picture, 0 to 1; runs on the main thread.
  using ProgressUpdateBlock = std::function<void(double progress)>;

  static std::shared_ptr<NMPhoto> photoWithImage(const QImage& image);
  static std::shared_ptr<NMPhoto> photoWithFilePath(const QString& path);
  static std::shared_ptr<NMPhoto> photoWithURL(const QUrl& url);
  // One photo per element of the right kind, in order; other elements are skipped.
  static QList<std::shared_ptr<NMPhoto>> photosWithImages(const QVariantList& images);
  static QList<std::shared_ptr<NMPhoto>> photosWithFilePaths(const QVariantList& paths);
  // URLs are taken as they are, texts are read as addresses.
  static QList<std::shared_ptr<NMPhoto>> photosWithURLs(const QVariantList& urls);

  // A photo made by none of them has no source and loads nothing.
  NMPhoto() = default;
  explicit NMPhoto(const QImage& image);
  explicit NMPhoto(const QString& path);
  explicit NMPhoto(const QUrl& url);

  QImage underlyingImage() const override { return underlyingImage_; }
  void setUnderlyingImage(const QImage& image) { underlyingImage_ = image; }
  void loadUnderlyingImageAndNotify() override;
  void unloadUnderlyingImage() override;

  QString caption() const override { return caption_; }
  void setCaption(const QString& caption) { caption_ = caption; }
  QUrl photoURL() const override { return photoURL_; }
  void setPhotoURL(const QUrl& url) { photoURL_ = url; }
  ProgressUpdateBlock progressUpdateBlock() const { return progressUpdateBlock_; }
  void setProgressUpdateBlock(ProgressUpdateBlock block) { progressUpdateBlock_ = std::move(block); }
  QImage placeholderImage() const override { return placeholderImage_; }
  void setPlaceholderImage(const QImage& image) { placeholderImage_ = image; }
  QString imageSize() const override { return imageSize_; }
  void setImageSize(const QString& size) { imageSize_ = size; }

  // The picture in the form that paints without conversion (32-bit, alpha premultiplied when it has
  // any), so showing it later costs the main thread nothing. A null picture comes back unchanged.
  static QImage decodedImageWithImage(const QImage& image);

 private:
  void loadImageFromFileAsync();
  void downloadImage();
  void reportProgress(qint64 receivedSize, qint64 expectedSize);
  void imageLoadingComplete();

  QString photoPath_;
  QImage underlyingImage_;
  QString caption_;
  QUrl photoURL_;
  ProgressUpdateBlock progressUpdateBlock_;
  QImage placeholderImage_;
  QString imageSize_;
};
