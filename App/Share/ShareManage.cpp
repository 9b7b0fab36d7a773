/*
 * Joins a scene and channel to a builder, and the built model to the share kit. The constructor
 * indexes the builder table by key; a share then looks up its pair, builds the model and passes it
 * on with the completion.
 */
#include "App/Share/ShareManage.h"

#include "App/Share/ShareModelBuildTable.h"
#include "App/Share/UMShareSDK.h"
#include "Platform/Runtime/Log.h"

ShareManage::ShareManage() {
  // The hash keeps addresses of the table's rows, so the loop goes by reference and the table must
  // stay in place. For a pair listed twice, the later row would win.
  for (const ShareModelBuild& build : ShareModelBuildTable::builds()) {
    shareModelBuildFactory_.insert(keyFor(build.scene, build.channel), &build);
  }
}

void ShareManage::shareWithController(ViewController* controller, ShareSceneEnum shareSceneEnum,
                                      ShareChannelEnum shareChannelEnum, const ShareDomainModel& domainModel,
                                      std::function<void()> completion) {
  std::shared_ptr<ShareModel> shareModel;
  if (const ShareModelBuild* build = buildFor(shareSceneEnum, shareChannelEnum)) {
    shareModel = build->buildShareModelFromDomainModel(domainModel);
  } else {
    Log::line(QStringLiteral("share: no builder for scene %1 on channel %2").arg(int(shareSceneEnum)).arg(int(shareChannelEnum)));
  }
  UMShareSDK adapter;
  adapter.shareWithController(controller, shareChannelEnum, std::move(shareModel), std::move(completion));
}

const ShareModelBuild* ShareManage::buildFor(int shareSceneEnum, int shareChannelEnum) const {
  return shareModelBuildFactory_.value(keyFor(shareSceneEnum, shareChannelEnum), nullptr);
}

QString ShareManage::keyFor(int shareSceneEnum, int shareChannelEnum) {
  // keyFor(2, 1004) gives "21004". The channels all have four digits, so two pairs cannot share a
  // key.
  return QString::number(shareSceneEnum) + QString::number(shareChannelEnum);
}
