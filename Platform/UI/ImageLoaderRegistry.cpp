/*
 * Answers which loader to use: the one set explicitly, otherwise a RemoteImageLoader built on
 * first demand and reused while its engine and folder stay the same.
 */
#include "Platform/UI/ImageLoaderRegistry.h"

#include "Platform/Device/ImageDownloadEngine.h"
#include "Platform/UI/RemoteImageLoader.h"

namespace {
struct Loaders {
  std::shared_ptr<IImageLoader> chosen;
  std::shared_ptr<RemoteImageLoader> fromStartUp;
};

Loaders& loaders() {
  static Loaders instance;
  return instance;
}
}  // namespace

void ImageLoaderRegistry::setDefault(std::shared_ptr<IImageLoader> loader) { loaders().chosen = std::move(loader); }

std::shared_ptr<IImageLoader> ImageLoaderRegistry::defaultLoader() {
  Loaders& all = loaders();
  if (all.chosen) return all.chosen;
  QNetworkAccessManager* engine = ImageDownloadEngine::defaultEngine();
  const QString folder = ImageDownloadEngine::diskCacheFolder();
  // Engines are compared by pointer, folders by text. A replaced loader lives on while a caller
  // still holds its shared_ptr.
  if (!all.fromStartUp || all.fromStartUp->engine() != engine || all.fromStartUp->diskCache().folder() != folder)
    all.fromStartUp = std::make_shared<RemoteImageLoader>(engine, folder);
  return all.fromStartUp;
}
