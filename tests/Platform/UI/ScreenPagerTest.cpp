/*
 * Checks the page arithmetic of a ScreenPager, then its layout, its paging from code and its
 * swipes inside a window. The fixture makes a three-page container the window's root and lets test
 * time pass, after which the tests read the scroll view the pager works through. The page a swipe
 * ends on comes back through a block into a list that the tests compare.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/ScreenPager.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

namespace {

constexpr int kPagerPages = 3;

// A container of three pages, the middle one missing, as a pager whose storyboard lacks a screen.
class ThreePageContainer : public ViewController {
 public:
  ScreenPager* pager = nullptr;
  ViewController* first = new ViewController;
  ViewController* third = new ViewController;
  QList<quint64> ended;

  void viewDidLoad() override {
    ViewController::viewDidLoad();
    pager = new ScreenPager(this, kPagerPages);
    pager->setPageEndedBlock([this](quint64 page) { ended << page; });
    // The cast gives the list one element type; a bare nullptr beside ViewController pointers
    // would not compile.
    for (ViewController* page : {first, static_cast<ViewController*>(nullptr), third}) pager->addPage(page);
  }

 protected:
  void layoutChildViews() override {
    // The pager is null until viewDidLoad has run, so a layout pass before that does nothing.
    if (pager) pager->layout();
  }
};

struct PagerOfScreens : testing::Test {
  ScreenFixture screen;
  ThreePageContainer* container = new ThreePageContainer;
  PagerOfScreens() {
    screen.window().setRootViewController(container);
    screen.advance(1000);
  }
  ~PagerOfScreens() override {
    // This runs before the fixture member is destroyed, so work still queued on the clock finishes
    // while the window exists.
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }
  qreal offset() const { return container->pager->scrollView()->contentOffset().x(); }
};

TEST(ScreenPagerPages, AnOffsetShowsTheWholePagesToItsLeft) {
  // The offset is divided by the width and rounded down: 374 of 375 is still page 0, and 800 / 375
  // = 2.13 gives page 2. A negative offset, a zero width and NaN give page 0.
  const struct {
    qreal x, width;
    quint64 page;
  } cases[] = {{0, 375, 0}, {374, 375, 0}, {375, 375, 1}, {800, 375, 2}, {-50, 375, 0}, {100, 0, 0}, {qQNaN(), 375, 0}};
  for (const auto& c : cases) EXPECT_EQ(ScreenPager::pageForContentOffset(c.x, c.width), c.page) << c.x << " / " << c.width;
}

TEST_F(PagerOfScreens, LaysThePagesSideBySideAsChildScreensKeepingAMissingPagesPlace) {
  const int height = container->view()->height();
  EXPECT_EQ(container->first->view()->geometry(), QRect(0, 0, 375, height));
  EXPECT_EQ(container->third->view()->geometry(), QRect(2 * 375, 0, 375, height));
  EXPECT_EQ(container->first->parentViewController(), container);
  EXPECT_EQ(container->third->parentViewController(), container);
  ScrollView* scroll = container->pager->scrollView();
  EXPECT_EQ(scroll->geometry(), container->view()->rect());
  EXPECT_EQ(scroll->contentSize(), QSizeF(kPagerPages * 375, height));
  EXPECT_TRUE(scroll->isPagingEnabled());
  EXPECT_FALSE(scroll->scrollsToTop()) << "the status bar goes to the page's list";
}

TEST_F(PagerOfScreens, ShowsAPageAndASwipeReportsThePageItEndsOn) {
  container->pager->showPage(2, false);
  EXPECT_EQ(offset(), 2 * 375);
  container->pager->showPage(3, false);
  EXPECT_EQ(offset(), 2 * 375) << "no page past the last";
  container->pager->showPage(0, true);
  screen.advance(1000);
  EXPECT_EQ(offset(), 0);
  EXPECT_TRUE(container->ended.isEmpty()) << "paging by the container reports nothing";
  // The finger moves 240 points left, more than half of the 375-point page, so the pager settles
  // on page 1.
  screen.drag(container->pager->scrollView(), QPoint(300, 300), QPoint(60, 300));
  screen.advance(1000);
  EXPECT_EQ(offset(), 375);
  EXPECT_EQ(container->ended, QList<quint64>{1});
}

}  // namespace
