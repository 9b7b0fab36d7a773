/*
 * Loads pictures by address from memory, then disk, then network, gathering overlapping requests
 * for one cache key in a single task in tasks_. The tasks and the memory cache are handled on the
 * main thread; file reading and decoding run on workers, which hold a copy of the disk cache and
 * hand their result back through the main queue. Each step looks its task up again by key, since
 * it may have gone in the meantime. finish() removes a task and runs the completions waiting in
 * it, while cancel() takes out one request and stops a download nobody waits for.
 */
#include "Platform/UI/RemoteImageLoader.h"

#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/MainQueue.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

ImageLoadError errorOf(int code, const QString& message) { return ImageLoadError{code, message}; }

// Used when no HTTP error status explains the failure; Qt errors without a case of their own
// become the unknown code.
int codeOf(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::TimeoutError:
      return ImageLoadErrorCodeTimedOut;
    case QNetworkReply::HostNotFoundError:
      return ImageLoadErrorCodeCannotFindHost;
    case QNetworkReply::ConnectionRefusedError:
      return ImageLoadErrorCodeCannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError:
      return ImageLoadErrorCodeNetworkConnectionLost;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
      return ImageLoadErrorCodeBadURL;
    default:
      return ImageLoadErrorCodeUnknown;
  }
}

// Asking for a host as well as the scheme turns away relative addresses and local files before a
// cache is looked at.
bool isLoadable(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

}  // namespace

RemoteImageLoader::RemoteImageLoader(QNetworkAccessManager* engine, const QString& diskCacheFolder,
                                     qint64 memoryLimitBytes, QObject* parent)
    : QObject(parent), engine_(engine), diskCache_(diskCacheFolder), memoryCache_(memoryLimitBytes) {}

RemoteImageLoader::~RemoteImageLoader() {
  // The local copy keeps the tasks alive for the loop while the member is already empty; their
  // completions are dropped uncalled.
  const auto tasks = tasks_;
  tasks_.clear();
  for (const auto& task : tasks) {
    if (!task->reply) continue;
    // Deleting an unfinished reply stops its request; an abort could meet the reply's own error
    // already on its way from the network thread, and Qt would report a second error.
    task->reply->disconnect(this);
    task->reply->deleteLater();
  }
}

Disposable RemoteImageLoader::loadImageWithURL(const QUrl& url, ImageLoadCompletion completion) {
  return loadImageWithURL(url, ImageLoadProgress(), std::move(completion));
}

Disposable RemoteImageLoader::loadImageWithURL(const QUrl& url, ImageLoadProgress progress,
                                               ImageLoadCompletion completion) {
  if (!isLoadable(url)) {
    // This completion, like the one for a memory hit below, runs before the call returns, so the
    // caller does not yet hold a Disposable at that point.
    if (completion)
      completion({}, errorOf(ImageLoadErrorCodeBadURL, QStringLiteral("Not a picture address: \"%1\"").arg(url.toString())));
    return {};
  }
  const QString key = cacheKeyForURL(url);
  const QImage inMemory = memoryCache_.imageForKey(key);
  if (!inMemory.isNull()) {
    if (completion) completion(inMemory, {});
    return {};
  }

  const quint64 ticket = nextTicket_++;
  // Indexing inserts a null entry for an unknown key, which is how a new load is told from one
  // that joins a load under way.
  auto& task = tasks_[key];
  const bool started = task != nullptr;
  if (!started) {
    task = std::make_shared<Task>();
    task->url = url;
  }
  task->waiters.emplace(ticket, std::move(completion));
  if (progress) task->progress.emplace(ticket, std::move(progress));
  // A later request for the same key adds itself as a waiter and shares the outcome of the first
  // one's disk read or download.
  if (!started) readFromDisk(key);

  // The Disposable may outlive the loader; the guarded pointer turns a late cancel into nothing.
  QPointer<RemoteImageLoader> self(this);
  return Disposable([self, key, ticket] {
    if (self) self->cancel(key, ticket);
  });
}

bool RemoteImageLoader::diskImageExistsWithURL(const QUrl& url) {
  return !url.isEmpty() && diskCache_.containsKey(cacheKeyForURL(url));
}

QImage RemoteImageLoader::imageFromDiskCacheForKey(const QString& key) { return diskCache_.imageForKey(key); }

void RemoteImageLoader::readFromDisk(const QString& key) {
  QPointer<RemoteImageLoader> self(this);
  // The job captures the disk cache by value, so the worker does not reach into a loader that may
  // be deleted meanwhile.
  GlobalQueue::async([self, disk = diskCache_, key] {
    const QImage image = disk.imageForKey(key);
    MainQueue::async([self, key, image] {
      if (self) self->diskReadFinished(key, image);
    });
  });
}

void RemoteImageLoader::diskReadFinished(const QString& key, const QImage& image) {
  if (!image.isNull()) {
    // Stored even if the waiters have left, so the finished read still serves the next request.
    memoryCache_.storeImage(image, key);
    finish(key, image, {});
    return;
  }
  const auto task = tasks_.value(key);
  if (!task) return;
  // Everybody who asked went away while the disk was read: nothing to download for.
  if (task->waiters.empty()) {
    tasks_.remove(key);
    return;
  }
  download(key);
}

void RemoteImageLoader::download(const QString& key) {
  const auto task = tasks_.value(key);
  if (!task) return;
  // The guarded pointer is null both when no engine was given and when the engine has since been
  // deleted.
  if (!engine_) {
    finish(key, {}, errorOf(ImageLoadErrorCodeNoDownloadEngine, QStringLiteral("No image download engine")));
    return;
  }
  QNetworkRequest request(task->url);
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  request.setTransferTimeout(kTransferTimeoutMs);
  // The file goes into this loader's own disk cache once it decodes; the engine keeps no second copy.
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  QNetworkReply* reply = engine_->get(request);
  // Remembered so that cancel() can stop this request and downloadFinished() can tell its reply
  // from a stale one.
  task->reply = reply;
  connect(reply, &QNetworkReply::finished, this, [this, key, reply] { downloadFinished(key, reply); });
  connect(reply, &QNetworkReply::downloadProgress, this,
          [this, key](qint64 received, qint64 expected) { downloadProgressed(key, received, expected); });
}

void RemoteImageLoader::downloadProgressed(const QString& key, qint64 received, qint64 expected) {
  const auto task = tasks_.value(key);
  if (!task) return;
  // Copied: a listener may cancel its load.
  const auto listeners = task->progress;
  for (const auto& [ticket, progress] : listeners) progress(received, expected);
}

void RemoteImageLoader::downloadFinished(const QString& key, QNetworkReply* reply) {
  // Placed before the checks so that each way out frees the reply; the deletion waits for the
  // event loop, so reading from it below still works.
  reply->deleteLater();
  const auto task = tasks_.value(key);
  // If the load was cancelled and the address asked for again, the task under this key is a
  // different one, and the old reply must not settle it.
  if (!task || task->reply != reply) return;
  task->reply = nullptr;

  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // Checked before the reply's error because Qt reports a 404 as an error too, and here the caller
  // gets 404 itself as the code. Status 0 means there was no HTTP answer, which is left to the
  // error check below.
  if (status != 0 && (status < 200 || status > 299)) {
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    finish(key, {}, errorOf(status, QStringLiteral("The server refused the picture: %1 %2").arg(status).arg(reason)));
    return;
  }
  if (reply->error() != QNetworkReply::NoError) {
    finish(key, {}, errorOf(codeOf(reply->error()), reply->errorString()));
    return;
  }

  QPointer<RemoteImageLoader> self(this);
  // The bytes are read here, on the main thread, while the capture is built; the worker does not
  // touch the reply.
  GlobalQueue::async([self, disk = diskCache_, key, bytes = reply->readAll()] {
    const QImage image = ImageDiskCache::decodeImage(bytes);
    if (!image.isNull()) disk.storeData(bytes, key);
    MainQueue::async([self, key, image] {
      if (self) self->decodeFinished(key, image);
    });
  });
}

void RemoteImageLoader::decodeFinished(const QString& key, const QImage& image) {
  if (image.isNull()) {
    finish(key, {}, errorOf(ImageLoadErrorCodeCannotDecodeContentData, QStringLiteral("The answer is not a picture")));
    return;
  }
  memoryCache_.storeImage(image, key);
  finish(key, image, {});
}

void RemoteImageLoader::finish(const QString& key, const QImage& image, const ImageLoadError& error) {
  // With the task out of the table, a completion that cancels another request of this load finds
  // no such ticket and cannot alter the map being walked below.
  const auto task = tasks_.take(key);
  if (!task) return;
  // Taken out first: a completion may ask for the same address again.
  for (auto& [ticket, completion] : task->waiters) {
    if (completion) completion(image, error);
  }
}

void RemoteImageLoader::cancel(const QString& key, quint64 ticket) {
  const auto task = tasks_.value(key);
  if (task) task->progress.erase(ticket);
  // Tickets are not shared between requests, so a repeated or late cancel erases nothing and stops
  // here. While others still wait, the download goes on.
  if (!task || task->waiters.erase(ticket) == 0 || !task->waiters.empty()) return;
  // The last one who asked went away: stop the download. A disk read or a decode under way still
  // ends in the caches.
  if (task->reply) {
    // Without a reply the task stays in the table with no waiters: a new request can still join
    // it, and otherwise the disk or decode step removes it.
    QNetworkReply* reply = task->reply;
    task->reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();  // stops the request, without an abort (see the destructor)
    tasks_.remove(key);
  }
}
