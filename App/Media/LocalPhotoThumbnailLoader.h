#pragma once

#include "Platform/Device/PhotoAsset.h"
#include "Platform/UI/ImageMemoryCache.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>

// Square thumbnails of library photos for the picker's grid: decoded on the GlobalQueue at the size
// the grid draws them (device pixels), kept in a memory cache bounded by the bytes of their pixels,
// and handed over on the main queue. Loads of one photo that overlap share one decode; a load whose
// every asker cancelled before a worker reached it is not decoded at all, so a fast scroll through
// thousands of photos decodes only what stays on screen long enough. Main thread only.
class LocalPhotoThumbnailLoader : public QObject {
  Q_OBJECT
 public:
  using Completion = std::function<void(const QImage& thumbnail)>;
  static constexpr qint64 kDefaultLimitBytes = 32LL * 1024 * 1024;

  explicit LocalPhotoThumbnailLoader(qint64 limitBytes = kDefaultLimitBytes, QObject* parent = nullptr);

  // The thumbnail already in memory, or a null image.
  QImage cachedThumbnail(const PhotoAsset& asset, int pixelSide);
  // Decodes the thumbnail off the main thread unless it is in memory. Answers a ticket for
  // cancelLoad(), or 0 when nothing was started (the thumbnail is cached: take cachedThumbnail()).
  // `completion` runs on the main queue with the thumbnail, or a null image when the file does not
  // decode.
  quint64 loadThumbnail(const PhotoAsset& asset, int pixelSide, Completion completion);
  // The completion of `ticket` will not run; 0 and finished tickets are ignored.
  void cancelLoad(quint64 ticket);

  ImageMemoryCache& memoryCache() { return cache_; }
  // Decodes in flight or queued that some asker still waits for.
  int pendingCount() const { return int(pending_.size()); }

  // The centred square of the picture, upright, `pixelSide` pixels a side; the decoder is asked for
  // the smallest picture that still covers the square. Null when the file cannot be decoded. Any thread.
  static QImage decodeThumbnail(const PhotoAsset& asset, int pixelSide);

 private:
  struct Pending {
    PhotoAsset asset;
    int pixelSide = 0;
    std::shared_ptr<std::atomic<bool>> wanted;
    std::map<quint64, Completion> waiters;
  };

  static QString keyFor(const PhotoAsset& asset, int pixelSide);
  void startDecode(const QString& key, const Pending& pending);
  // `decoded` is false when the worker skipped a load nobody wanted at the time.
  void finish(const QString& key, const QImage& thumbnail, bool decoded);

  ImageMemoryCache cache_;
  QHash<QString, Pending> pending_;
  QHash<quint64, QString> ticketKeys_;
  quint64 nextTicket_ = 1;
};
