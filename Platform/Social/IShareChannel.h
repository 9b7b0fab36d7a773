#pragma once

#include "Platform/Social/ShareContent.h"
#include "Platform/Social/ShareResponseCode.h"

#include <QString>

#include <functional>

class QObject;

using ShareCompletion = std::function<void(ShareResponseCode code)>;

// One service of the share kit (WeChat friend, WeChat timeline, QQ, QZone, Sina Weibo). Each service
// is its own object so that one can be made real without touching the others. Main thread only.
class IShareChannel {
 public:
  virtual ~IShareChannel() = default;

  // Registers the app with the service: its app id, its key or secret, and the page a share links to.
  virtual void registerHandler(const QString& appId, const QString& appKey, const QString& url) = 0;
  // Posts one message, presented from `presentingController`; `completion` is called once, on the
  // main thread, when the service is done with it.
  virtual void postShare(const ShareContent& content, QObject* presentingController, ShareCompletion completion) = 0;
};
