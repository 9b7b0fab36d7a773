// The community tab's pager: the page model that notifies on every write, the page an offset
// stands for, and the pager between the hot-topic list and the fans' posts.

#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Community/FansViewController.h"
#include "App/Community/PostBarViewController.h"
#include "App/Community/PostBarViewModel.h"
#include "App/Community/TopicHotListViewController.h"
#include "App/Shell/MainStoryboard.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Storyboard.h"

#include <gtest/gtest.h>

#include <QObject>

namespace {

TEST(PostBarViewModel, EveryWriteOfThePageNotifiesTheSameValueToo) {
  PostBarViewModel model;
  EXPECT_EQ(model.transitionType(), quint64(PostBarTransitionTypeEnumHotTopics));
  QObject owner;
  QList<quint64> heard;
  model.observeTransitionType(&owner, [&](quint64 page) { heard << page; });
  model.setTransitionType(PostBarTransitionTypeEnumFans);
  model.setTransitionType(PostBarTransitionTypeEnumFans);
  model.setTransitionType(PostBarTransitionTypeEnumHotTopics);
  EXPECT_EQ(heard, (QList<quint64>{0, 1, 1, 0}));
}

struct OffsetCase {
  qreal x;
  qreal width;
  quint64 page;
};

TEST(PostBarPager, TheOffsetGivesTheWholePagesToItsLeftAndNeverBelowZero) {
  const OffsetCase cases[] = {
      {0, 375, 0},     {374.9, 375, 0}, {375, 375, 1},  {749, 375, 1},    {750, 375, 2},
      {-0.5, 375, 0},  {-375, 375, 0},  {-1000, 375, 0}, {320, 320, 1},   {100, 0, 0},
  };
  for (const OffsetCase& c : cases)
    EXPECT_EQ(PostBarViewController::pageForContentOffset(c.x, c.width), c.page) << "x " << c.x << " width " << c.width;
}

// The fans' page placeholder, counting what the pager asks of it.
class CountingFans : public FansViewController {
 public:
  void showView() override { ++shows; }
  void doubleTapAction() override { ++doubleTaps; }
  int shows = 0;
  int doubleTaps = 0;
};

struct PostBarFixture {
  ScreenFixture screen;
  std::shared_ptr<PostBarViewModel> model = std::make_shared<PostBarViewModel>();
  PostBarViewController* pager = nullptr;
  PostBarFixture() {
    MainStoryboard::registerScreens();
    Storyboard::storyboardWithName(QStringLiteral("Main")).registerClass<CountingFans>(QStringLiteral("FansActivity"));
    pager = new PostBarViewController;
    pager->setViewModel(model);
    screen.window().setRootViewController(pager);
    screen.advance(1000);
  }
  ~PostBarFixture() {
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
    MainStoryboard::registerScreens();
  }
  CountingFans* fans() const { return static_cast<CountingFans*>(pager->fansViewController()); }
  qreal offset() const { return pager->scrollView()->contentOffset().x(); }
  // The tab root's two steps: write the page, then give the model again.
  void page(quint64 index) {
    model->setTransitionType(index);
    pager->setViewModel(model);
    screen.advance(1000);
  }
};

TEST(PostBarPager, LaysTheHotListAndTheFansPageSideBySide) {
  PostBarFixture f;
  ASSERT_NE(f.pager->topicHotListViewControllerl(), nullptr);
  ASSERT_NE(f.fans(), nullptr);
  EXPECT_EQ(f.pager->topicHotListViewControllerl()->view()->geometry(), QRect(0, 0, 375, f.pager->view()->height()));
  EXPECT_EQ(f.fans()->view()->geometry().x(), 375);
  EXPECT_EQ(f.pager->scrollView()->contentSize().width(), 2 * 375);
  EXPECT_FALSE(f.pager->scrollView()->scrollsToTop());
  // Page 0 is shown: its list answers the status bar.
  EXPECT_TRUE(f.pager->topicHotListViewControllerl()->isScrollToTop());
  EXPECT_FALSE(f.fans()->isScrollToTop());
}

TEST(PostBarPager, WritingThePageFlagsItAndShowsTheFansPostsAndGivingTheModelSlides) {
  PostBarFixture f;
  f.page(1);
  EXPECT_EQ(f.offset(), 375);
  EXPECT_EQ(f.fans()->shows, 1);
  EXPECT_TRUE(f.fans()->isScrollToTop());
  EXPECT_FALSE(f.pager->topicHotListViewControllerl()->isScrollToTop());
  // The same page again: the posts are shown again, nothing moves.
  f.page(1);
  EXPECT_EQ(f.fans()->shows, 2);
  EXPECT_EQ(f.offset(), 375);
  // A page that does not exist: no slide, no flags, and a repeated tap reaches nobody.
  f.page(5);
  EXPECT_EQ(f.offset(), 375);
  EXPECT_TRUE(f.fans()->isScrollToTop());
  f.pager->doubleTapAction();
  EXPECT_EQ(f.fans()->doubleTaps, 0);
  f.page(0);
  EXPECT_EQ(f.offset(), 0);
  EXPECT_TRUE(f.pager->topicHotListViewControllerl()->isScrollToTop());
  EXPECT_EQ(f.fans()->shows, 2);
}

TEST(PostBarPager, ASwipeWritesItsPageAndARepeatedTapGoesToThePageShown) {
  PostBarFixture f;
  QList<quint64> heard;
  QObject owner;
  f.model->observeTransitionType(&owner, [&](quint64 page) { heard << page; });
  f.screen.drag(f.pager->scrollView(), QPoint(300, 300), QPoint(60, 300));
  f.screen.advance(1000);
  EXPECT_EQ(f.model->transitionType(), 1u);
  EXPECT_EQ(f.fans()->shows, 1);
  f.pager->doubleTapAction();
  EXPECT_EQ(f.fans()->doubleTaps, 1);
  EXPECT_EQ(heard, (QList<quint64>{0, 1}));
}

}  // namespace
