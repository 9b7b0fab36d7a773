#pragma once

#include "Platform/UI/IImageLoader.h"

#include <QStringList>
#include <QUrl>

#include <vector>

// A loader that answers when the test says so, with the progress the test gives.
class ScriptedImageLoader : public IImageLoader {
 public:
  struct Load {
    QUrl url;
    ImageLoadProgress progress;
    ImageLoadCompletion completion;
  };
  Disposable loadImageWithURL(const QUrl& url, ImageLoadCompletion completion) override {
    return loadImageWithURL(url, {}, std::move(completion));
  }
  Disposable loadImageWithURL(const QUrl& url, ImageLoadProgress progress, ImageLoadCompletion completion) override {
    loads.push_back({url, std::move(progress), std::move(completion)});
    return {};
  }
  bool diskImageExistsWithURL(const QUrl&) override { return false; }
  QImage imageFromDiskCacheForKey(const QString&) override { return {}; }
  // The file names of the addresses asked for, in the order they were asked.
  QStringList urls() const {
    QStringList list;
    for (const Load& load : loads) list.append(load.url.fileName());
    return list;
  }
  std::vector<Load> loads;
};
