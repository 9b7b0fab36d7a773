// The first-post reward popup.
#include "ComposeFixture.h"

#include "App/Community/PostSuccessViewController.h"
#include "CoreLib/Utils/HexConvert.h"
#include "Platform/UI/AttributedString.h"
#include "Platform/UI/Storyboard.h"

#include <gtest/gtest.h>

namespace {

// Shows the reward popup over a fixture's root, then checks how it can be left and which part of
// its text is coloured. presentReward builds the popup from the storyboard, presents it without
// animation and lets the screen settle, so a caller starts with the popup up, or gets null when
// the identifier yields another type. The two tap tests read the outcome from the root's
// presentedViewController; the text test needs no screen at all.
PostSuccessViewController* presentReward(ComposeFixture& f) {
  auto* popup = qobject_cast<PostSuccessViewController*>(
      Storyboard::storyboardWithName(QStringLiteral("Main"))
          .instantiateViewControllerWithIdentifier(QStringLiteral("PostSuccessActivity")));
  if (!popup) return nullptr;
  f.root()->presentViewController(popup, false);
  popup->setDisableDismissEvent(true);
  f.settle();
  return popup;
}

TEST(PostSuccess, OnlyTheButtonLeavesAndTheOpenersBlockRunsOnceThePopupIsGone) {
  ComposeFixture f;
  QPointer<PostSuccessViewController> popup = presentReward(f);
  ASSERT_TRUE(popup);
  QStringList order;
  popup->setDismissCompletionBlock([&] { order << "dismissed"; });
  popup->setParticipateSuccessBlock([&] {
    // Reads the root when the block runs, not when it is set, so "gone" proves the popup had
    // already left by then.
    order << QStringLiteral("guide, popup %1").arg(f.root()->presentedViewController() ? "up" : "gone");
  });
  EXPECT_FALSE(popup->dismissButton() && popup->dismissButton()->isVisible()) << "no close cross";

  f.screen().tap(popup->view(), QPoint(10, 30));  // the matte
  f.settle();
  EXPECT_EQ(f.root()->presentedViewController(), popup.data()) << "the matte does nothing";
  EXPECT_TRUE(order.isEmpty());

  f.tapCentre(popup->confirmButton());
  f.settle();
  EXPECT_EQ(f.root()->presentedViewController(), nullptr);
  EXPECT_EQ(order, (QStringList{"dismissed", "guide, popup gone"}));
}

TEST(PostSuccess, WithoutABlockTheButtonOnlyCloses) {
  ComposeFixture f;
  PostSuccessViewController* popup = presentReward(f);
  ASSERT_NE(popup, nullptr);
  f.tapCentre(popup->confirmButton());
  f.settle();
  EXPECT_EQ(f.root()->presentedViewController(), nullptr);
}

TEST(PostSuccess, TheRewardStandsOutInBlue) {
  const AttributedString text = PostSuccessViewController::rewardText();
  EXPECT_EQ(text.string(), "恭喜你完成发帖任务！奖励鲜花x1 澜星币x5~想知道更多经验和澜星币的获取方式吗？跟我来吧！！");
  // A single range means the rest of the sentence carries no attributes. Its place is checked by
  // cutting the string with it.
  ASSERT_EQ(text.ranges().size(), 1);
  const AttributedString::Range& reward = text.ranges().first();
  EXPECT_EQ(text.string().mid(reward.location, reward.length), "鲜花x1 澜星币x5");
  EXPECT_EQ(reward.attributes.foregroundColor, HexConvert::colorFromHexString("#44B8FF"));
}

}  // namespace
