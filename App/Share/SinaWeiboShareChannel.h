#pragma once

#include "Platform/Social/IShareChannel.h"

#include <QPointer>
#include <QString>

class ViewController;

// Sharing to Sina Weibo through the Weibo API client the post mirror uses: a status with the share's
// text and link, uploaded with its picture when it has one, on behalf of the account ShareWeibo
// signed on. Without a signed-on account, or when Weibo refuses the stored token (expired or
// withdrawn), the channel signs on from the sharing screen, then posts.
class SinaWeiboShareChannel : public IShareChannel {
 public:
  // The key is registered with the sign-on; a share carries only content.
  void registerHandler(const QString& appId, const QString& appKey, const QString& url) override;
  void postShare(const ShareContent& content, QObject* presentingController, ShareCompletion completion) override;

  // The status Weibo gets: the text followed by the link (Weibo takes a link only inside the text).
  // A text that holds the link already, or no link, leaves the text as it is.
  static QString statusOf(const ShareContent& content);

  // The installed channel, made on first use.
  static SinaWeiboShareChannel& sharedChannel();

 private:
  static void signOnThenPublish(const ShareContent& content, QPointer<ViewController> presenter, ShareCompletion completion);
  // `renewable`: a refused token may still start one new sign-on for this share.
  static void publish(const ShareContent& content, QPointer<ViewController> presenter, bool renewable,
                      ShareCompletion completion);
};
