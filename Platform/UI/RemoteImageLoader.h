#pragma once

#include "Platform/UI/IImageLoader.h"
#include "Platform/UI/ImageDiskCache.h"
#include "Platform/UI/ImageMemoryCache.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>

#include <map>
#include <memory>

class QNetworkReply;

// The image views' loader: decoded pictures in a memory cache bounded in bytes, downloaded files in a
// disk cache, downloads through a network engine. A load looks in memory, then (decoding on a worker
// of the GlobalQueue) on disk, then downloads; the picture is decoded on a worker, the file kept only
// when it decodes, and the completions run on the main thread. Loads of one address that overlap share
// one disk read and one download. Main thread only.
class RemoteImageLoader final : public QObject, public IImageLoader {
  Q_OBJECT

 public:
  // What a screen needs: a screenful of pictures at device scale 2 is 750 x 1334 pixels of 4 bytes
  // (3.8 MiB). Four are kept: the screen showing, a screenful scrolled past either way, and the screen
  // beneath it that going back shows again. Older pictures are read again from the disk cache.
  static constexpr qint64 kScreenfulBytes = 750LL * 1334 * 4;
  static constexpr qint64 kDefaultMemoryLimitBytes = 4 * kScreenfulBytes;
  // A server that stops sending fails the picture after this long without a byte, as the app's
  // other requests do, so a cell never waits on it for ever.
  static constexpr int kTransferTimeoutMs = 60 * 1000;

  // engine may be null (every download then fails), as may an empty folder (nothing goes to disk).
  RemoteImageLoader(QNetworkAccessManager* engine, const QString& diskCacheFolder,
                    qint64 memoryLimitBytes = kDefaultMemoryLimitBytes, QObject* parent = nullptr);
  // Aborts the downloads under way; their completions are not called.
  ~RemoteImageLoader() override;

  Disposable loadImageWithURL(const QUrl& url, ImageLoadCompletion completion) override;
  Disposable loadImageWithURL(const QUrl& url, ImageLoadProgress progress, ImageLoadCompletion completion) override;
  bool diskImageExistsWithURL(const QUrl& url) override;
  QImage imageFromDiskCacheForKey(const QString& key) override;

  ImageMemoryCache& memoryCache() { return memoryCache_; }
  const ImageDiskCache& diskCache() const { return diskCache_; }
  QNetworkAccessManager* engine() const { return engine_.data(); }
  // How many addresses are being loaded now (overlapping loads of one address count once).
  int loadsInFlight() const { return static_cast<int>(tasks_.size()); }

 private:
  struct Task {
    QUrl url;
    std::map<quint64, ImageLoadCompletion> waiters;  // by ticket, so in the order they asked
    std::map<quint64, ImageLoadProgress> progress;
    QPointer<QNetworkReply> reply;
  };

  void readFromDisk(const QString& key);
  void diskReadFinished(const QString& key, const QImage& image);
  void download(const QString& key);
  void downloadProgressed(const QString& key, qint64 received, qint64 expected);
  void downloadFinished(const QString& key, QNetworkReply* reply);
  void decodeFinished(const QString& key, const QImage& image);
  void finish(const QString& key, const QImage& image, const ImageLoadError& error);
  void cancel(const QString& key, quint64 ticket);

  QPointer<QNetworkAccessManager> engine_;
  ImageDiskCache diskCache_;
  ImageMemoryCache memoryCache_;
  QHash<QString, std::shared_ptr<Task>> tasks_;
  quint64 nextTicket_ = 1;
};
