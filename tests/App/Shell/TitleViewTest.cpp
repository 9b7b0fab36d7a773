/*
 * Taps the segments of the navigation title views on a clock moved by hand, and checks what the
 * owner hears and which segment looks selected. A TitleView puts the home title view in a window.
 * Its two blocks append to one journal, so the order of single and repeated taps can be compared
 * as a list. Most timing is set against kDelay, and the last test checks the message title view's
 * badges without a window or taps.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Shell/NMNavigationMessageTitleViewViewController.h"
#include "App/Shell/NMNavigationTitleViewViewController.h"
#include "Platform/UI/Button.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr qint64 kDelay = NMNavigationSegmentedTitleViewController::kSingleTapDelayMs;

// The home title view on screen, with both blocks writing what they hear into one journal.
struct TitleView {
  // Declared before title, so it is destroyed after it and the window outlives the title
  // controller.
  ScreenFixture screen;
  std::unique_ptr<NMNavigationTitleViewViewController> title = std::make_unique<NMNavigationTitleViewViewController>();
  QStringList journal;

  // Without blocks the journal stays empty. The blocks capture this, so the object must stay where
  // it was built.
  explicit TitleView(bool withBlocks = true) {
    QWidget* view = title->view();
    view->setParent(&screen.window());
    view->move(100, 20);
    view->show();
    if (!withBlocks) return;
    title->setSingleTapActionBlock([this](qint64 i) { journal << QStringLiteral("single %1").arg(i); });
    title->setDoubleTapActionBlock([this](qint64 i) { journal << QStringLiteral("double %1").arg(i); });
  }
  void tap(int segment) {
    QWidget* button = title->segmentButton(segment);
    screen.tap(button, button->rect().center());
  }
  // Which segments look selected: the highlight shown and the title fully white.
  QList<int> highlighted() {
    QList<int> shown;
    for (int i = 0; i < title->segmentCount(); ++i) {
      const bool background = !title->segmentBGImageView(i)->isHidden();
      const bool white = title->segmentButton(i)->currentTitleColor() == QColor(Qt::white);
      // The two signs of selection must agree; the returned list follows the background.
      EXPECT_EQ(background, white) << "segment " << i;
      if (background) shown << i;
    }
    return shown;
  }
};

TEST(TitleView, ASingleTapReportsAfterTheDelayWithTheNewIndex) {
  TitleView t;
  EXPECT_EQ(t.highlighted(), QList<int>{0});
  t.tap(2);
  // One millisecond short of the delay: neither the report nor the selection may have moved yet.
  t.screen.advance(kDelay - 1);
  EXPECT_TRUE(t.journal.isEmpty());
  EXPECT_EQ(t.title->selectedIndexpath(), 0);
  t.screen.advance(1);
  EXPECT_EQ(t.journal, QStringList{"single 2"});
  EXPECT_EQ(t.highlighted(), QList<int>{2});
}

TEST(TitleView, ASecondTouchWithinTheDelayCancelsTheSingleTapAndReportsARepeatedTapAtOnce) {
  TitleView t;
  t.tap(1);
  t.screen.advance(kDelay / 2);
  t.tap(1);
  EXPECT_EQ(t.journal, QStringList{"double 1"});
  EXPECT_EQ(t.highlighted(), QList<int>{1});
  // Runs far past the delay, where a single tap still waiting would add "single 1".
  t.screen.advance(1000);
  EXPECT_EQ(t.journal, QStringList{"double 1"});
}

TEST(TitleView, TapsOnTwoSegmentsAreReportedEach) {
  TitleView t;
  t.tap(1);
  // The second tap comes while the first still waits, on another segment, so neither cancels the
  // other.
  t.screen.advance(kDelay / 2);
  t.tap(2);
  t.screen.advance(1000);
  EXPECT_EQ(t.journal, (QStringList{"single 1", "single 2"}));
  EXPECT_EQ(t.highlighted(), QList<int>{2});
}

TEST(TitleView, WithoutBlocksTapsOnlyMoveTheHighlight) {
  TitleView t(false);
  t.tap(1);
  t.screen.advance(1000);
  EXPECT_EQ(t.highlighted(), QList<int>{1});
  t.tap(2);
  // No time passes after this tap, so the repeated tap has to move the highlight at once.
  t.tap(2);
  EXPECT_EQ(t.highlighted(), QList<int>{2});
}

TEST(TitleView, TheOwnerMovesTheSelectionAndAnIndexOutsideChangesNothing) {
  TitleView t;
  t.title->setSelectedIndexpath(1);
  EXPECT_EQ(t.highlighted(), QList<int>{1});
  t.title->setSelectedIndexpath(5);
  EXPECT_EQ(t.highlighted(), QList<int>{1});
  t.title->setSelectedIndexpath(-1);
  EXPECT_EQ(t.highlighted(), QList<int>{1});
}

TEST(TitleView, TheMessageBadgesFollowTheirFlagsWhateverIsSelected) {
  NMNavigationMessageTitleViewViewController title;
  title.view();
  EXPECT_TRUE(title.messageCommentNumBGImageView()->isHidden());
  EXPECT_TRUE(title.notificationCommentNumBGImageView()->isHidden());
  // The second segment is selected while the message flag changes, so a badge tied to the
  // selection would fail here.
  title.setSelectedIndexpath(1);
  title.setHasNewMessage(true);
  EXPECT_FALSE(title.messageCommentNumBGImageView()->isHidden());
  EXPECT_TRUE(title.notificationCommentNumBGImageView()->isHidden());
  title.setHasNewNotification(true);
  title.setHasNewMessage(false);
  EXPECT_TRUE(title.messageCommentNumBGImageView()->isHidden());
  EXPECT_FALSE(title.notificationCommentNumBGImageView()->isHidden());
}

}  // namespace
