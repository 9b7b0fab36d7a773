#pragma once

#include <QNetworkAccessManager>

// The image views' download engine: a network access manager whose disk cache lives in the
// thumbnail cache folder.
class MyCustomMKNetworkEngineForImageDownload final : public QNetworkAccessManager {
  Q_OBJECT

 public:
  explicit MyCustomMKNetworkEngineForImageDownload(QObject* parent = nullptr);

  static QString cacheDirectoryName();
  // How many pictures the engine keeps in memory.
  static int cacheMemoryCost() { return 20; }
};
