#pragma once

#include "Platform/Runtime/Disposable.h"
#include "Platform/UI/ImageLoadError.h"

#include <QImage>
#include <QString>
#include <QUrl>

#include <functional>

// Runs on the main thread with the picture, or a null image and the error.
using ImageLoadCompletion = std::function<void(const QImage& image, const ImageLoadError& error)>;

// How far a download has come: bytes received, and bytes expected (-1 while the server has not said).
using ImageLoadProgress = std::function<void(qint64 receivedSize, qint64 expectedSize)>;

// Where image views get remote pictures from (ImageLoaderRegistry holds the one in use). Main thread
// only.
class IImageLoader {
 public:
  virtual ~IImageLoader() = default;

  // Loads the picture at url and calls completion once, on the main thread, with it or with an error,
  // unless the answer is disposed first: after dispose() the completion is never called. A picture
  // already in memory, or an address that cannot be loaded, answers before the call returns.
  virtual Disposable loadImageWithURL(const QUrl& url, ImageLoadCompletion completion) = 0;
  // The same, and progress (may be empty) hears on the main thread how far the download has come. A
  // picture answered from memory or disk reports none; so does a loader that downloads nothing itself.
  virtual Disposable loadImageWithURL(const QUrl& url, ImageLoadProgress progress, ImageLoadCompletion completion) {
    return loadImageWithURL(url, std::move(completion));
  }

  // Whether the disk cache holds the picture of url. Reads no picture.
  virtual bool diskImageExistsWithURL(const QUrl& url) = 0;
  // The picture the disk cache holds under key (cacheKeyForURL of its address), decoded on the
  // caller's thread; a null image when there is none or the file is damaged.
  virtual QImage imageFromDiskCacheForKey(const QString& key) = 0;

  // The cache key of an address: its absolute string.
  static QString cacheKeyForURL(const QUrl& url) { return url.toString(QUrl::FullyEncoded); }
};
