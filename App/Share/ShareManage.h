#pragma once

#include "App/Share/ShareChannelEnum.h"
#include "App/Share/ShareDomainModel.h"
#include "App/Share/ShareModelBuild.h"
#include "App/Share/ShareSceneEnum.h"
#include "Platform/Runtime/Singleton.h"

#include <QHash>
#include <QString>

#include <functional>

class ViewController;

// Every share goes through here: the builder for the scene and channel words the domain model as a
// share model, and the share kit adapter posts it to the channel.
class ShareManage : public Singleton<ShareManage> {
  friend class Singleton<ShareManage>;

 public:
  // Builds with the builder of (scene, channel) and posts through a new UMShareSDK. A pair without
  // a builder posts no model (the adapter then does nothing). `completion` (may be empty) runs once
  // when the channel is done.
  void shareWithController(ViewController* controller, ShareSceneEnum shareSceneEnum,
                           ShareChannelEnum shareChannelEnum, const ShareDomainModel& domainModel,
                           std::function<void()> completion = {});

  // The builder stored for a pair, or null.
  const ShareModelBuild* buildFor(int shareSceneEnum, int shareChannelEnum) const;
  // The table's key of a pair: both numbers in decimal, one after the other.
  static QString keyFor(int shareSceneEnum, int shareChannelEnum);

 private:
  ShareManage();

  QHash<QString, const ShareModelBuild*> shareModelBuildFactory_;
};
