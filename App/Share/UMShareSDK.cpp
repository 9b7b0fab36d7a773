/*
 * Turns one share request into one post on a channel of the share kit. shareWithController rejects
 * unusable requests first, fills in the text and picture that every channel takes, lets the switch
 * register the app and add the link or title, and only then posts. The static helpers hold no
 * state: they map a channel to its platform and name and choose the picture. The completion runs
 * at once for a rejected request, otherwise from the channel's answer.
 */
#include "App/Share/UMShareSDK.h"

#include "App/Share/ShareModel.h"
#include "App/Share/SocialServiceKeys.h"
#include "App/Shell/UMOAuthController.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/Utils/isEmpty.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Social/IShareChannel.h"
#include "Platform/Social/SocialKits.h"
#include "Platform/UI/IImageLoader.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/ViewController.h"

#include <QUrl>

void UMShareSDK::shareWithController(ViewController* controller, ShareChannelEnum shareChannelEnum,
                                     std::shared_ptr<ShareModel> shareModell, std::function<void()> completion) {
  // The channel is checked before any mapping because an enum can hold a value outside its
  // enumerators, and platformOfChannel would turn such a value into the WeChat timeline.
  if (!shareModell || !isChannel(shareChannelEnum)) {
    Log::line(QStringLiteral("share: nothing to post to channel %1").arg(int(shareChannelEnum)));
    // A caller waiting for the end of the share is told even when nothing is posted. The test is
    // needed because calling an empty std::function throws.
    if (completion) completion();
    return;
  }
  IShareChannel& channel = SocialKits::shareChannel(platformOfChannel(shareChannelEnum));
  ShareContent content;
  content.text = shareModell->text();
  content.image = pictureForShareModel(*shareModell);
  switch (shareChannelEnum) {
    case ShareChannelEnumSina:
      // Sina takes no title; the link travels as a URL resource.
      UMOAuthController::registSinaSSOHandle();
      // A null link becomes an empty, non-null string here, so the channel gets a non-null URL
      // resource either way.
      content.urlResource = shareModell->targetUrl().isNull() ? QStringLiteral("") : shareModell->targetUrl();
      break;
    // Both cases use the same registration; what tells them apart is the channel object, already
    // looked up by platform above. The link goes in with the registration and not in the content.
    case ShareChannelEnumQZone:
    case ShareChannelEnumQQ:
      channel.registerHandler(SocialServiceKeys::kQQAppId, SocialServiceKeys::kQQAppKey, shareModell->targetUrl());
      content.title = shareModell->title();
      break;
    case ShareChannelEnumWechat:
    case ShareChannelEnumWechatTimeline:
      channel.registerHandler(SocialServiceKeys::kWechatAppId, SocialServiceKeys::kWechatAppSecret,
                              shareModell->targetUrl());
      content.title = shareModell->title();
      break;
  }
  // The channel value and the completion are captured by copy and `this` is not captured, so the
  // answer may arrive after this call has returned and the object is gone.
  channel.postShare(content, controller, [shareChannelEnum, completion](ShareResponseCode code) {
    // Other answers, success or failure, show nothing here, and the completion is not told the
    // code.
    if (code == ShareResponseCodeNotAvailable) SimpleToast::showWithText(notAvailableText(shareChannelEnum), kToastDuration);
    if (completion) completion();
  });
}

QImage UMShareSDK::pictureForShareModel(const ShareModel& shareModel) {
  if (!shareModel.imageBitmap().isNull()) return shareModel.imageBitmap();
  // Without an address there is no cache key to look up, so the loader is not asked.
  if (isEmpty::isEmpty(shareModel.image())) return shareModel.defaultImage();
  const QUrl url(shareModel.image());
  const std::shared_ptr<IImageLoader> loader = ImageLoaderRegistry::defaultLoader();
  // The loader may be null, in which case the default picture is used.
  if (loader && loader->diskImageExistsWithURL(url)) {
    const QImage cached = loader->imageFromDiskCacheForKey(IImageLoader::cacheKeyForURL(url));
    // A damaged file reads as no picture.
    if (!cached.isNull()) return cached;
  }
  return shareModel.defaultImage();
}

QString UMShareSDK::notAvailableText(ShareChannelEnum shareChannelEnum) {
  return QStringLiteral("本平台暂不支持分享到%1").arg(channelName(shareChannelEnum));
}

QString UMShareSDK::channelName(ShareChannelEnum shareChannelEnum) {
  switch (shareChannelEnum) {
    case ShareChannelEnumSina: return QStringLiteral("新浪微博");
    case ShareChannelEnumQZone: return QStringLiteral("QQ空间");
    case ShareChannelEnumQQ: return QStringLiteral("QQ");
    case ShareChannelEnumWechat: return QStringLiteral("微信好友");
    case ShareChannelEnumWechatTimeline: return QStringLiteral("微信朋友圈");
  }
  // Reached only by a value outside the enum; the null string leaves the toast without a name.
  return {};
}

// Takes a plain int so that a raw value can be tested before it is treated as a channel. A new
// channel must be listed here too, or shareWithController drops its shares.
bool UMShareSDK::isChannel(int value) {
  switch (value) {
    case ShareChannelEnumSina:
    case ShareChannelEnumQZone:
    case ShareChannelEnumQQ:
    case ShareChannelEnumWechat:
    case ShareChannelEnumWechatTimeline:
      return true;
  }
  return false;
}

SharePlatformType UMShareSDK::platformOfChannel(ShareChannelEnum shareChannelEnum) {
  switch (shareChannelEnum) {
    case ShareChannelEnumSina: return SharePlatformTypeSina;
    case ShareChannelEnumQZone: return SharePlatformTypeQzone;
    case ShareChannelEnumQQ: return SharePlatformTypeQQ;
    case ShareChannelEnumWechat: return SharePlatformTypeWechatSession;
    // Leaves the switch for the final return, which also answers for any value outside the enum.
    case ShareChannelEnumWechatTimeline: break;
  }
  return SharePlatformTypeWechatTimeline;
}
