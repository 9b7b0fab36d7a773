#pragma once

#include "FeedAnswers.h"

#include "support/DynamicCellFixture/DynamicCellFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"

#include "CoreLib/Services/Background/SubmitReportManage.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "Platform/Runtime/Singleton.h"

#include <gtest/gtest.h>

#include <QStringList>

class ActionSheet;
class ViewController;

// A feed screen of the community tab over a scripted transport, with the list cache, the session and
// a report queue of its own, pictures in memory: answers, toasts, sheets and the tip confirmation.
class FeedScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Answers the oldest request waiting and lets the screen take it.
  void answer(const QByteArray& body);
  // The user of these tests (FeedAnswers::kFanId), having tipped these posts.
  static void logIn(const QStringList& tipPosts = {});
  QStringList toasts();
  ActionSheet* sheet();
  void tapSheetButton(const QString& title);
  ViewController* top();
  // Confirms the tip on the confirmation that is up; false when none is.
  bool confirmTip();

  ScopedFreshSingleton<CacheManageSingleton> listCache;
  ScopedFreshSingleton<SubmitReportManage> reports;
  ScreenFixture screen;
  ScopedDynamicCellImageLoader images;
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams seams;
};
