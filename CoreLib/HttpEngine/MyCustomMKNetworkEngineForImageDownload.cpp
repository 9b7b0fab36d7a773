#include "CoreLib/HttpEngine/MyCustomMKNetworkEngineForImageDownload.h"

#include "CoreLib/HttpEngine/PersistentCookieJar.h"
#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"

// No HTTP cache of its own: the image views' loader keeps each picture once, decoded and checked,
// in cacheDirectoryName(); a second copy in the same folder would only double the disk it takes.
MyCustomMKNetworkEngineForImageDownload::MyCustomMKNetworkEngineForImageDownload(QObject* parent)
    : QNetworkAccessManager(parent) {
  PersistentCookieJar::sharedInstance().installOn(*this);
}

QString MyCustomMKNetworkEngineForImageDownload::cacheDirectoryName() {
  return LocalCacheDataPathConstant::thumbnailCachePath();
}
