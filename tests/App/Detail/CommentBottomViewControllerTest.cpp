// The bar under the post detail: the count badge, which view shows for each tip state, and where
// its parts sit.

#include "App/Detail/CommentBottomEnum.h"
#include "App/Detail/CommentBottomViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ViewController.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

namespace {

// The bar pinned to the bottom of a host screen, as the detail screen pins it.
struct CommentBottomBar : testing::Test {
  // The bar goes in by the order for child controllers: added to the host, view placed, then told
  // that it has moved. Its view is kBarHeight + 1 tall and starts that far above 667, so its lower
  // edge meets the bottom of the 375 by 667 screen.
  CommentBottomBar() {
    screen.window().setRootViewController(host);
    host->addChildViewController(bar);
    bar->view()->setParent(host->view());
    bar->view()->setGeometry(0, 667 - CommentBottomViewController::kBarHeight - 1, 375,
                             CommentBottomViewController::kBarHeight + 1);
    bar->view()->show();
    bar->didMoveToParentViewController(host);
    screen.advance(50);
  }
  // The root is taken down and pending work run here, in the destructor's body, while the screen
  // and its clock still exist.
  ~CommentBottomBar() override {
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }
  // Returned as a QImage because its == compares pixels, so pictures loaded separately can still
  // be equal.
  QImage rewardPicture() const { return bar->rewardButton()->currentImage().toImage(); }

  ScreenFixture screen;
  ViewController* host = new ViewController;
  CommentBottomViewController* bar = new CommentBottomViewController;
};

TEST_F(CommentBottomBar, TheBadgeShowsTheCountAndHidesAtZero) {
  // Before any set: 0, no badge.
  EXPECT_TRUE(bar->commentTotalBGImageView()->isHidden());
  EXPECT_TRUE(bar->commentTotalLabel()->isHidden());
  // One bar goes through the cases in order, so the badge has to hide after 23 and come back at
  // 1024. The label's text is kept up to date even while hidden, "0" included, and 1024 is written
  // in full.
  const struct {
    qint64 total;
    bool shown;
    QString text;
  } cases[] = {{1, true, "1"}, {23, true, "23"}, {0, false, "0"}, {1024, true, "1024"}, {1, true, "1"}};
  for (const auto& c : cases) {
    bar->setCommentTotal(c.total);
    EXPECT_EQ(bar->commentTotalBGImageView()->isHidden(), !c.shown) << c.total;
    EXPECT_EQ(bar->commentTotalLabel()->isHidden(), !c.shown) << c.total;
    EXPECT_EQ(bar->commentTotalLabel()->text(), c.text) << c.total;
  }
  // The badge lies over the comments button.
  const QObjectList& order = bar->commentView()->children();
  // Qt paints later children over earlier ones, so a higher index means lying on top.
  EXPECT_LT(order.indexOf(bar->commentButton()), order.indexOf(bar->commentTotalLabel()));
}

TEST_F(CommentBottomBar, TheTipStateChoosesTheViewAndTheTipPicture) {
  const QImage notTipped = Image::imageNamed(QStringLiteral("comment_reward_n.png")).toImage();
  const QImage tipped = Image::imageNamed(QStringLiteral("comment_reward_h.png")).toImage();
  // Two null images compare equal, so pictures that failed to load would let the comparisons below
  // pass without proving anything.
  ASSERT_FALSE(notTipped.isNull());
  ASSERT_FALSE(tipped.isNull());
  EXPECT_FALSE(bar->commentView()->isHidden());
  EXPECT_TRUE(bar->rewardView()->isHidden());
  // The steps build on each other. Of the values tried, NoReward and -1 bring back the comment
  // view and leave the tip picture as it was, here the tipped one from the step before; 3 behaves
  // like Rewarded. The last step shows that the picture can return to the untipped one.
  const struct {
    qint64 value;
    bool commentShown;
    QImage picture;
  } steps[] = {
      {CommentBottomEnumReward, false, notTipped},  {CommentBottomEnumRewarded, false, tipped},
      {3, false, tipped},                          {CommentBottomEnumNoReward, true, tipped},
      {-1, true, tipped},                          {CommentBottomEnumReward, false, notTipped},
  };
  for (const auto& step : steps) {
    bar->setCommentBottomEnum(step.value);
    EXPECT_EQ(bar->commentView()->isHidden(), !step.commentShown) << step.value;
    EXPECT_EQ(bar->rewardView()->isHidden(), step.commentShown) << step.value;
    EXPECT_EQ(rewardPicture(), step.picture) << step.value;
  }
  // A pressed button must keep the picture of its state, here the untipped one left by the last
  // step.
  bar->rewardButton()->setHighlighted(true);
  EXPECT_EQ(rewardPicture(), notTipped);
}

TEST_F(CommentBottomBar, LayoutWriteFieldThenOneSlotThenShare) {
  screen.advance(50);
  const QRect write = bar->writeCommentButton()->geometry();
  const QRect slot = bar->commentView()->geometry();
  const QRect share = bar->shareButton()->geometry();
  // Left to right, the write field taking what the buttons leave.
  EXPECT_EQ(write.left(), 10);
  // QRect::right() is left + width - 1, so a strict comparison means that the two parts share no
  // pixel column.
  EXPECT_LT(write.right(), slot.left());
  EXPECT_LT(slot.right(), share.left());
  EXPECT_LE(share.right(), 375);
  EXPECT_GT(write.width(), 200);
  // The prompt starts 15 points in from the field's left edge.
  EXPECT_EQ(bar->writeCommentButton()->titleRect().left(), CommentBottomViewController::kWriteCommentLeftInset);
  EXPECT_EQ(bar->writeCommentButton()->currentTitle(), QStringLiteral("写评论..."));
  // The tip view takes the same slot.
  bar->setCommentBottomEnum(CommentBottomEnumReward);
  screen.advance(50);
  EXPECT_EQ(bar->rewardView()->geometry(), slot);
  EXPECT_EQ(bar->shareButton()->geometry(), share);

  bar->setCommentTotal(23);
  bar->setCommentBottomEnum(CommentBottomEnumNoReward);
  screen.advance(50);
  screen.saveScreenshot(QStringLiteral("comment-bottom-bar"));
  bar->setCommentBottomEnum(CommentBottomEnumRewarded);
  screen.advance(50);
  const QImage shot(screen.saveScreenshot(QStringLiteral("comment-bottom-bar-tipped")));
  // The tipped coin is filled gold at its middle.
  const QPoint coin = bar->rewardButton()->mapTo(&screen.window(), bar->rewardButton()->imageRect().center().toPoint());
  // The screenshot has two pixels to a point, so the centre is doubled; the offset is already in
  // pixels, and 14 of them are 7 points to the left.
  const QColor middle = shot.pixelColor(coin * 2 + QPoint(-14, 0));
  EXPECT_EQ(middle, QColor(0xFF, 0xB4, 0x00));
}

}  // namespace
