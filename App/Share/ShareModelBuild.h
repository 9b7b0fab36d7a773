#pragma once

#include "App/Share/ShareChannelEnum.h"
#include "App/Share/ShareDomainModel.h"
#include "App/Share/ShareModel.h"
#include "App/Share/ShareSceneEnum.h"

#include <QString>

#include <functional>
#include <memory>

// One builder: how the domain model of one scene is worded for one channel. Building always answers
// a new share model, never null; a domain model of another kind than the scene's gives one with
// nothing set.
struct ShareModelBuild {
  QString name;  // "<scene word>_<channel word>_ShareModelBuild"
  ShareSceneEnum scene;
  ShareChannelEnum channel;
  std::function<std::shared_ptr<ShareModel>(const ShareDomainModel& domainModel)> buildShareModelFromDomainModel;
};
