/*
 * Keeps one engine and one cache folder for the whole process in a function-local static, which
 * the setter writes and both getters read.
 */
#include "Platform/Device/ImageDownloadEngine.h"

#include <QNetworkAccessManager>
#include <QPointer>

namespace {
struct Defaults {
  // Becomes null by itself when the engine is destroyed.
  QPointer<QNetworkAccessManager> engine;
  QString diskCacheFolder;
};

Defaults& defaults() {
  static Defaults instance;
  return instance;
}
}  // namespace

void ImageDownloadEngine::setDefaultEngine(QNetworkAccessManager* engine, const QString& diskCacheFolder) {
  defaults().engine = engine;
  defaults().diskCacheFolder = diskCacheFolder;
}

QNetworkAccessManager* ImageDownloadEngine::defaultEngine() { return defaults().engine.data(); }

QString ImageDownloadEngine::diskCacheFolder() { return defaults().diskCacheFolder; }
