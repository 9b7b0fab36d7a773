#include "CoreLib/HttpEngine/MyCustomMKNetworkEngineForImageDownload.h"

#include "CoreLib/HttpEngine/PersistentCookieJar.h"
#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"

#include <QNetworkDiskCache>

MyCustomMKNetworkEngineForImageDownload::MyCustomMKNetworkEngineForImageDownload(QObject* parent)
    : QNetworkAccessManager(parent) {
  auto* cache = new QNetworkDiskCache(this);
  cache->setCacheDirectory(cacheDirectoryName());
  setCache(cache);
  PersistentCookieJar::sharedInstance().installOn(*this);
}

QString MyCustomMKNetworkEngineForImageDownload::cacheDirectoryName() {
  return LocalCacheDataPathConstant::thumbnailCachePath();
}
