#include "App/Media/LocalPhotoThumbnailLoader.h"

#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/MainQueue.h"

#include <QImageReader>
#include <QPointer>

#include <cmath>

LocalPhotoThumbnailLoader::LocalPhotoThumbnailLoader(qint64 limitBytes, QObject* parent)
    : QObject(parent), cache_(limitBytes) {}

QString LocalPhotoThumbnailLoader::keyFor(const PhotoAsset& asset, int pixelSide) {
  // A file changed in place gets a new modification time and so a new thumbnail.
  return QStringLiteral("%1|%2|%3")
      .arg(asset.filePath())
      .arg(asset.modificationDate().toMSecsSinceEpoch())
      .arg(pixelSide);
}

QImage LocalPhotoThumbnailLoader::cachedThumbnail(const PhotoAsset& asset, int pixelSide) {
  if (asset.isNull() || pixelSide <= 0) return {};
  return cache_.imageForKey(keyFor(asset, pixelSide));
}

quint64 LocalPhotoThumbnailLoader::loadThumbnail(const PhotoAsset& asset, int pixelSide, Completion completion) {
  if (asset.isNull() || pixelSide <= 0) return 0;
  const QString key = keyFor(asset, pixelSide);
  if (cache_.containsKey(key)) return 0;
  const quint64 ticket = nextTicket_++;
  ticketKeys_.insert(ticket, key);
  auto found = pending_.find(key);
  if (found != pending_.end()) {
    found->waiters.emplace(ticket, std::move(completion));
    found->wanted->store(true);
    return ticket;
  }
  Pending pending;
  pending.asset = asset;
  pending.pixelSide = pixelSide;
  pending.wanted = std::make_shared<std::atomic<bool>>(true);
  pending.waiters.emplace(ticket, std::move(completion));
  startDecode(key, pending);
  pending_.insert(key, std::move(pending));
  return ticket;
}

void LocalPhotoThumbnailLoader::startDecode(const QString& key, const Pending& pending) {
  QPointer<LocalPhotoThumbnailLoader> self(this);
  GlobalQueue::async([self, wanted = pending.wanted, asset = pending.asset, pixelSide = pending.pixelSide, key] {
    // Nobody waits any more (the cell scrolled away): leave the worker to pictures still on screen.
    const bool decoded = wanted->load();
    QImage thumbnail = decoded ? decodeThumbnail(asset, pixelSide) : QImage();
    MainQueue::async([self, key, thumbnail = std::move(thumbnail), decoded] {
      if (self) self->finish(key, thumbnail, decoded);
    });
  });
}

void LocalPhotoThumbnailLoader::cancelLoad(quint64 ticket) {
  const auto keyFound = ticketKeys_.find(ticket);
  if (keyFound == ticketKeys_.end()) return;
  const QString key = keyFound.value();
  ticketKeys_.erase(keyFound);
  auto found = pending_.find(key);
  if (found == pending_.end()) return;
  found->waiters.erase(ticket);
  if (found->waiters.empty()) found->wanted->store(false);
}

void LocalPhotoThumbnailLoader::finish(const QString& key, const QImage& thumbnail, bool decoded) {
  auto found = pending_.find(key);
  if (found == pending_.end()) return;
  if (!decoded && !found->waiters.empty()) {
    // Skipped while nobody wanted it, asked for again since: decode it after all.
    found->wanted->store(true);
    startDecode(key, found.value());
    return;
  }
  Pending pending = std::move(found.value());
  pending_.erase(found);
  for (const auto& [ticket, completion] : pending.waiters) ticketKeys_.remove(ticket);
  // A load dropped by every asker is not kept: it was not decoded, or nobody shows it now.
  if (pending.waiters.empty()) return;
  if (!thumbnail.isNull()) cache_.storeImage(thumbnail, key);
  for (const auto& [ticket, completion] : pending.waiters) {
    if (completion) completion(thumbnail);
  }
}

QImage LocalPhotoThumbnailLoader::decodeThumbnail(const PhotoAsset& asset, int pixelSide) {
  if (asset.isNull() || pixelSide <= 0) return {};
  QImageReader reader(asset.filePath());
  reader.setAutoTransform(true);
  const QSize stored = reader.size();
  if (stored.isValid() && qMin(stored.width(), stored.height()) > pixelSide) {
    // The shorter side just covers the square; JPEG decoders skip most of the work at a smaller size.
    reader.setScaledSize(stored.scaled(pixelSide, pixelSide, Qt::KeepAspectRatioByExpanding));
  }
  QImage picture = reader.read();
  if (picture.isNull()) return {};
  const int shorter = qMin(picture.width(), picture.height());
  const QRect square((picture.width() - shorter) / 2, (picture.height() - shorter) / 2, shorter, shorter);
  QImage thumbnail = picture.copy(square);
  if (shorter != pixelSide) {
    thumbnail = thumbnail.scaled(pixelSide, pixelSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return thumbnail.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
