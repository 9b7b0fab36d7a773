#pragma once

#include "Platform/Social/IShareChannel.h"

#include <QString>

// Sharing to Sina Weibo through the Weibo API client the post mirror uses: a status with the share's
// text, uploaded with its picture when it has one, on behalf of the account ShareWeibo signed on.
// Without a signed-on account the channel signs on first, from the sharing screen, then posts.
class SinaWeiboShareChannel : public IShareChannel {
 public:
  // The key is registered with the sign-on; a share carries only content.
  void registerHandler(const QString& appId, const QString& appKey, const QString& url) override;
  void postShare(const ShareContent& content, QObject* presentingController, ShareCompletion completion) override;

  // The installed channel, made on first use.
  static SinaWeiboShareChannel& sharedChannel();

 private:
  static void publish(const ShareContent& content, ShareCompletion completion);
};
