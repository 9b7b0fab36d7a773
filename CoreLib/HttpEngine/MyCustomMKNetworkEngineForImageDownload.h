#pragma once

#include <QNetworkAccessManager>

// The image views' download engine: a network access manager with the app's cookies. The pictures
// it fetches are cached by the image views' loader in the thumbnail cache folder.
class MyCustomMKNetworkEngineForImageDownload final : public QNetworkAccessManager {
  Q_OBJECT

 public:
  explicit MyCustomMKNetworkEngineForImageDownload(QObject* parent = nullptr);

  static QString cacheDirectoryName();
  // How many pictures the engine keeps in memory.
  static int cacheMemoryCost() { return 20; }
};
