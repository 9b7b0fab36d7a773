#pragma once

#include "Platform/UI/IImageLoader.h"

#include <memory>
#include <vector>

// A loader that answers only when the test says so, so a test decides which answer comes late.
class FakeImageLoader : public IImageLoader {
 public:
  struct Load {
    QUrl url;
    ImageLoadCompletion completion;
    Disposable handle;
  };

  Disposable loadImageWithURL(const QUrl& url, ImageLoadCompletion completion) override {
    auto load = std::make_shared<Load>();
    load->url = url;
    load->completion = std::move(completion);
    load->handle = Disposable([] {});
    loads.push_back(load);
    return load->handle;
  }
  bool diskImageExistsWithURL(const QUrl&) override { return false; }
  QImage imageFromDiskCacheForKey(const QString&) override { return {}; }

  // Answers load i as a loader that ignores disposal would: the completion runs whatever happened.
  void answer(size_t i, const QImage& image, const ImageLoadError& error = {}) {
    if (loads.at(i)->completion) loads.at(i)->completion(image, error);
  }

  std::vector<std::shared_ptr<Load>> loads;
};
