/*
 * Builds the image views' one engine on the first call and hands out that same object from then
 * on.
 */
#include "CoreLib/HttpEngine/MKNetworkEngineSingletonForImageDownload.h"

#include "CoreLib/HttpEngine/MyCustomMKNetworkEngineForImageDownload.h"

#include <QCoreApplication>

MyCustomMKNetworkEngineForImageDownload& MKNetworkEngineSingletonForImageDownload::sharedInstance() {
  static MyCustomMKNetworkEngineForImageDownload* const engine = [] {
    auto* made = new MyCustomMKNetworkEngineForImageDownload;  // lives for the whole process
    // An engine made on another thread is moved to the application's.
    if (QCoreApplication::instance()) made->moveToThread(QCoreApplication::instance()->thread());
    return made;
  }();
  return *engine;
}
