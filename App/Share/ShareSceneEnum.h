#pragma once

// What is being shared; the share panel's opener sets it. 0 is no scene: nothing can be built for it.
enum ShareSceneEnum : int {
  ShareSceneEnumPOSTS = 2000,
  ShareSceneEnumTopic = 2001,
  ShareSceneEnumNewsDetail = 2002,
  ShareSceneEnumImagesDetail = 2003,
  ShareSceneEnumWelfare = 2004,
  ShareSceneEnumNameplate = 2005,
  ShareSceneEnumInvite = 2006,
};
