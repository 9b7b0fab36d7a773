#pragma once

#include <QString>

class QNetworkAccessManager;

// The engine that remote pictures travel through and the folder where their disk cache lives.
// Start-up (CoreLib) sets both to its image download engine and the thumbnail folder; the image
// views' loader (Platform/UI) reads them. Living here, below both layers, it lets neither include the
// other. Main thread only.
class ImageDownloadEngine {
 public:
  // The engine is held weakly: the owner keeps it alive (start-up's lives for the whole process).
  static void setDefaultEngine(QNetworkAccessManager* engine, const QString& diskCacheFolder);
  // Null until start-up set it (or after the engine went away).
  static QNetworkAccessManager* defaultEngine();
  // Empty until start-up set it.
  static QString diskCacheFolder();
};
