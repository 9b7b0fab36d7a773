#pragma once

#include "App/Share/Share.h"
#include "Platform/Social/SharePlatformType.h"

#include <QImage>
#include <QString>

// Hands a share model to the share kit's service of the channel: picks the picture, registers the
// app with the service and posts. A service that has no kit on this platform answers with a toast
// saying so. One object serves one share; it keeps nothing.
class UMShareSDK : public Share {
 public:
  void shareWithController(ViewController* controller, ShareChannelEnum shareChannelEnum,
                           std::shared_ptr<ShareModel> shareModell, std::function<void()> completion) override;

  // The picture a share carries: the ready picture, else the one at `image` when the remote-image
  // loader's disk cache holds it, else the default picture. Nothing is downloaded.
  static QImage pictureForShareModel(const ShareModel& shareModel);
  // The toast shown when the channel's service is not available here.
  static QString notAvailableText(ShareChannelEnum shareChannelEnum);
  // The channel's name in the toast ("微信好友", "QQ空间", ...).
  static QString channelName(ShareChannelEnum shareChannelEnum);
  static bool isChannel(int value);
  static SharePlatformType platformOfChannel(ShareChannelEnum shareChannelEnum);

  static constexpr double kToastDuration = 2.0;
};
