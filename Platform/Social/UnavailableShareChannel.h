#pragma once

#include "Platform/Social/IShareChannel.h"

// A service that has no kit on this platform: it registers nothing and answers every post at once
// with ShareResponseCodeNotAvailable, sending nothing anywhere.
class UnavailableShareChannel : public IShareChannel {
 public:
  explicit UnavailableShareChannel(QString serviceName) : serviceName_(std::move(serviceName)) {}

  void registerHandler(const QString& appId, const QString& appKey, const QString& url) override;
  void postShare(const ShareContent& content, QObject* presentingController, ShareCompletion completion) override;

 private:
  QString serviceName_;
};
