#include "ShellFixture.h"

#include "App/Shell/IndexADTableViewCell.h"
#include "App/Shell/IndexViewController.h"
#include "App/Shell/IndexViewModel.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Shell/NMNavigationTitleViewViewController.h"
#include "App/Star/DynamicViewController.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Star/HeadlineViewController.h"
#include "App/Star/ImageViewController.h"
#include "CoreLib/DomainBeans/Content/HomepageNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Models/Banner.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "support/TestEnvironment.h"
#include "Platform/UI/NMCycleScrollView.h"
#include "Platform/UI/Button.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Storyboard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QWheelEvent>

namespace {

constexpr qint64 kScrollMs = qint64(ScrollView::kScrollAnimationDuration * 1000);

// Pages that count the repeated taps they get.
template <class Page>
class Counting : public Page {
 public:
  void doubleTapAction() override { ++doubleTaps; }
  int doubleTaps = 0;
};
using CountingHeadline = Counting<HeadlineViewController>;
using CountingDynamic = Counting<DynamicViewController>;
using CountingImages = Counting<ImageViewController>;

// The container alone on the window, with counting pages and a model of its own, as the tab root
// sets it up. The headline starts from the list cache (three banners and a page of news) and the
// network answers what the pages ask at start with nothing new, so every page looks the same
// whatever ran before.
struct HomeFixture {
  ScopedFreshSingleton<CacheManageSingleton> listCache;
  std::shared_ptr<ScriptedNetLayer> network = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams networkSeam;
  ScreenFixture screen;
  std::shared_ptr<IndexViewModel> model = std::make_shared<IndexViewModel>();
  IndexViewController* home = nullptr;
  explicit HomeFixture(quint64 startPage = 0, const ListNetRespondBean::Items& starPosts = {}) {
    networkSeam.useTransport(network);
    CacheManageSingleton& cache = CacheManageSingleton::sharedInstance();
    QJsonArray banners;
    for (int i = 0; i < 3; ++i) banners.append(QJsonObject{{"category", 0}, {"content", QStringLiteral("b%1").arg(i)}});
    cache.setHomepageNetRespondBean(makeModel<HomepageNetRespondBean>(QJsonObject{{"headerlinesbannerList", banners}}));
    ListNetRespondBean::Items news;
    for (int i = 0; i < 10; ++i)
      news.append(makeModel<Posts>({{"id", QStringLiteral("n%1").arg(i)}, {"title", QStringLiteral("新闻 %1").arg(i)}}));
    cache.newsPostsList()->setList(news);
    cache.starPostsList()->setList(starPosts);
    MainStoryboard::registerScreens();
    Storyboard& main = Storyboard::storyboardWithName(QStringLiteral("Main"));
    main.registerClass<CountingHeadline>(QStringLiteral("HeadlineActivity"));
    main.registerClass<CountingDynamic>(QStringLiteral("DynamicActivity"));
    main.registerClass<CountingImages>(QStringLiteral("ImageActivity"));
    model->setTransitionType(startPage);
    home = new IndexViewController;
    home->setViewModel(model);
    screen.window().setRootViewController(home);
    network->answerPending(ScriptedNetLayer::body(R"({"status":1,"msg":"","data":{}})"));
    screen.advance(1000);
  }
  ~HomeFixture() {
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
    MainStoryboard::registerScreens();
  }
  qreal offset() const { return home->scrollView()->contentOffset().x(); }
  void page(quint64 index) {
    model->setTransitionType(index);
    home->setViewModel(model);
  }
  QList<int> doubleTaps() const {
    return {static_cast<CountingHeadline*>(home->headlineViewController())->doubleTaps,
            static_cast<CountingDynamic*>(home->dynamicViewController())->doubleTaps,
            static_cast<CountingImages*>(home->imageViewController())->doubleTaps};
  }
};

TEST(HomeContainer, LaysTheThreePagesSideBySideOneScreenWide) {
  HomeFixture f;
  ASSERT_NE(f.home->headlineViewController(), nullptr);
  ASSERT_NE(f.home->dynamicViewController(), nullptr);
  ASSERT_NE(f.home->imageViewController(), nullptr);
  EXPECT_EQ(f.home->headlineViewController()->view()->geometry().x(), 0);
  EXPECT_EQ(f.home->dynamicViewController()->view()->geometry().x(), 375);
  EXPECT_EQ(f.home->imageViewController()->view()->geometry().x(), 750);
  EXPECT_EQ(f.home->imageViewController()->view()->width(), 375);
  EXPECT_EQ(f.home->childViewControllers(),
            (QList<ViewController*>{f.home->headlineViewController(), f.home->dynamicViewController(),
                                    f.home->imageViewController()}));
  EXPECT_EQ(f.home->scrollView()->contentSize().width(), 3 * 375);
}

TEST(HomeContainer, GivingTheModelAgainSlidesToItsPage) {
  HomeFixture f;
  f.page(1);
  // Animated: still on its way half-way through.
  f.screen.advance(kScrollMs / 2);
  EXPECT_GT(f.offset(), 0);
  EXPECT_LT(f.offset(), 375);
  f.screen.advance(kScrollMs);
  EXPECT_EQ(f.offset(), 375);
  f.page(2);
  f.screen.advance(kScrollMs * 2);
  EXPECT_EQ(f.offset(), 750);
  // A page that does not exist leaves the pager where it is.
  f.page(3);
  f.screen.advance(kScrollMs * 2);
  EXPECT_EQ(f.offset(), 750);
  f.page(0);
  f.screen.advance(kScrollMs * 2);
  EXPECT_EQ(f.offset(), 0);
}

TEST(HomeContainer, AModelSetBeforeTheViewLoadsIsShownWhenItLoads) {
  HomeFixture f(2);
  EXPECT_EQ(f.offset(), 750);
}

TEST(HomeContainer, ASwipeWritesThePageItEndsOnBackToTheModel) {
  HomeFixture f;
  QList<quint64> heard;
  f.model->observeTransitionType(f.home, [&](quint64 page) { heard << page; });
  ScrollView* pager = f.home->scrollView();
  f.screen.drag(pager, QPoint(300, 300), QPoint(60, 300));
  f.screen.advance(1000);
  EXPECT_EQ(f.model->transitionType(), 1u);
  EXPECT_EQ(f.offset(), 375);
  f.screen.drag(pager, QPoint(300, 300), QPoint(60, 300));
  f.screen.advance(1000);
  EXPECT_EQ(f.model->transitionType(), 2u);
  // At the last page a further swipe stays there.
  f.screen.drag(pager, QPoint(300, 300), QPoint(60, 300));
  f.screen.advance(1000);
  EXPECT_EQ(f.model->transitionType(), 2u);
  f.screen.drag(pager, QPoint(60, 300), QPoint(300, 300));
  f.screen.advance(1000);
  EXPECT_EQ(f.model->transitionType(), 1u);
  EXPECT_EQ(heard.first(), 0u);
  EXPECT_EQ(heard.last(), 1u);
  EXPECT_TRUE(heard.contains(2u));
}

struct DoubleTapCase {
  quint64 page;
  QList<int> taps;  // headline, dynamic, images
};

class HomeDoubleTap : public testing::TestWithParam<DoubleTapCase> {};

TEST_P(HomeDoubleTap, ReachesOnlyThePageTheModelShows) {
  HomeFixture f;
  f.model->setTransitionType(GetParam().page);
  f.home->doubleTapAction();
  EXPECT_EQ(f.doubleTaps(), GetParam().taps);
}

INSTANTIATE_TEST_SUITE_P(Pages, HomeDoubleTap,
                         testing::Values(DoubleTapCase{0, {1, 0, 0}}, DoubleTapCase{1, {0, 1, 0}},
                                         DoubleTapCase{2, {0, 0, 1}}, DoubleTapCase{3, {0, 0, 0}}));

TEST(HomeContainer, TheHeadlineAndImagesPagesTakeTurnsAnsweringTheStatusBar) {
  HomeFixture f;
  auto* headline = f.home->headlineViewController();
  auto* images = f.home->imageViewController();
  auto* dynamic = f.home->dynamicViewController();
  struct Step {
    quint64 page;
    bool headline, images;
  };
  // Page 2 changes nothing, so the flags stay as the page before left them.
  const Step steps[] = {{1, false, true}, {2, false, true}, {0, true, false}, {2, true, false}, {1, false, true}};
  EXPECT_TRUE(headline->isScrollToTop());
  EXPECT_FALSE(images->isScrollToTop());
  for (const Step& step : steps) {
    f.model->setTransitionType(step.page);
    EXPECT_EQ(headline->isScrollToTop(), step.headline) << "page " << step.page;
    EXPECT_EQ(images->isScrollToTop(), step.images) << "page " << step.page;
    EXPECT_FALSE(dynamic->isScrollToTop());
  }
}

TEST(HomeContainer, ASwipeInTheHomeTabMovesTheTitleViewsHighlight) {
  ShellFixture app;
  IndexViewController* home = app.root()->indexViewController();
  NMNavigationTitleViewViewController* title = app.root()->navigationTitleViewViewController();
  ScrollView* pager = home->scrollView();
  for (int i = 0; i < 2; ++i) {
    app.screen().drag(pager, QPoint(300, 300), QPoint(60, 300));
    app.advance(1000);
  }
  EXPECT_EQ(app.root()->indexViewModel()->transitionType(), 2u);
  EXPECT_EQ(title->selectedIndexpath(), 2);
  // And a tap on the first segment slides the pager back.
  app.tapCentre(title->headlineButton());
  app.advance(1000);
  EXPECT_EQ(pager->contentOffset().x(), 0);
  EXPECT_EQ(app.root()->indexViewModel()->transitionType(), 0u);
}

}  // namespace

namespace {

// A tap on the status bar goes to the list of the page shown, never to the pager.
TEST(HomeContainer, ThePagerLeavesTheStatusBarTapToThePagesLists) {
  HomeFixture f;
  EXPECT_FALSE(f.home->scrollView()->scrollsToTop());
}

// The wheel never leaves the pager between pages: up and down belong to the pages' lists, a sideways
// stroke turns one page and writes it to the model, as a swipe does.
TEST(HomeContainer, TheWheelTurnsWholePagesOnlySideways) {
  HomeFixture f;
  ScrollView* pager = f.home->scrollView();
  const QPoint middle(187, 400);
  f.screen.wheel(pager, middle, QPoint(0, -120));
  f.screen.wheel(pager, middle, QPoint(0, 120), QPoint(0, 40));
  f.screen.advance(1000);
  EXPECT_EQ(f.offset(), 0);
  EXPECT_EQ(f.model->transitionType(), 0u);

  // A tilted wheel: one notch to the right turns one page; a second notch while it slides does not.
  f.screen.wheel(pager, middle, QPoint(-120, 0));
  f.screen.wheel(pager, middle, QPoint(-120, 0));
  f.screen.advance(1000);
  EXPECT_EQ(f.model->transitionType(), 1u);
  EXPECT_EQ(f.offset(), 375);
  f.screen.wheel(pager, middle, QPoint(-120, 0));
  f.screen.advance(1000);
  EXPECT_EQ(f.offset(), 750);
  // Past the last page nothing moves; back to the left turns back.
  f.screen.wheel(pager, middle, QPoint(-120, 0));
  f.screen.advance(1000);
  EXPECT_EQ(f.model->transitionType(), 2u);
  f.screen.wheel(pager, middle, QPoint(120, 0));
  f.screen.advance(1000);
  EXPECT_EQ(f.model->transitionType(), 1u);
  EXPECT_EQ(f.offset(), 375);
}

}  // namespace

namespace {

// A touchpad stroke goes on for many events, longer than the page takes to slide, and may glide on
// after its end: it turns one page.
TEST(HomeContainer, ATouchpadStrokeTurnsOnePageHoweverLongItLasts) {
  HomeFixture f;
  ScrollView* pager = f.home->scrollView();
  auto stroke = [&](Qt::ScrollPhase phase, int dx) {
    const QPointF at(187, 400);
    QWheelEvent event(at, pager->mapToGlobal(at), QPoint(dx, 0), QPoint(dx * 3, 0), Qt::NoButton, Qt::NoModifier,
                      phase, false);
    QCoreApplication::sendEvent(pager, &event);
    f.screen.advance(100);
  };
  stroke(Qt::ScrollBegin, 0);
  for (int i = 0; i < 10; ++i) stroke(Qt::ScrollUpdate, -12);
  stroke(Qt::ScrollEnd, 0);
  for (int i = 0; i < 5; ++i) stroke(Qt::ScrollMomentum, -4);
  f.screen.advance(1000);
  EXPECT_EQ(f.model->transitionType(), 1u);
  EXPECT_EQ(f.offset(), 375);
  // The next stroke turns the next page.
  stroke(Qt::ScrollBegin, 0);
  for (int i = 0; i < 10; ++i) stroke(Qt::ScrollUpdate, -12);
  stroke(Qt::ScrollEnd, 0);
  f.screen.advance(1000);
  EXPECT_EQ(f.model->transitionType(), 2u);
}

}  // namespace

namespace {

// The banner's carousel lies inside the pager: a swipe across the banner turns the banner, not the page.
TEST(HomeContainer, ASwipeAcrossTheBannerTurnsTheBannerNotThePage) {
  HomeFixture f;
  IndexADTableViewCell* banner = f.home->headlineViewController()->adCell();
  ASSERT_NE(banner, nullptr);
  QList<std::shared_ptr<Banner>> banners;
  for (int i = 0; i < 3; ++i) banners << std::make_shared<Banner>();
  banner->bindViewModel(banners);
  f.screen.drag(banner, QPoint(300, 80), QPoint(60, 80));
  f.screen.advance(1000);
  EXPECT_EQ(banner->cycleScrollView()->currentPageIndex(), 1);
  EXPECT_EQ(f.model->transitionType(), 0u);
  EXPECT_EQ(f.offset(), 0);
}

}  // namespace

// Taking a tab root down may delete the container's view before the container: the container then
// lets go of a pager that is already gone (the sanitizer suite sees any touch of it).
TEST(HomeContainer, GoesAfterItsViewWithoutTouchingThePager) {
  ScreenFixture screen;
  MainStoryboard::registerScreens();
  auto* home = new IndexViewController;
  home->setViewModel(std::make_shared<IndexViewModel>());
  auto* host = new QWidget;
  home->view()->setParent(host);
  ASSERT_NE(home->scrollView(), nullptr);
  delete host;
  EXPECT_EQ(home->scrollView(), nullptr);
  delete home;
}

// The feed page lists the star's posts the list cache holds as soon as it loads, before any answer:
// the rows on screen show the posts' texts, in order.
TEST(HomeContainer, TheFeedPageListsTheCachedStarPostsAtOnce) {
  ListNetRespondBean::Items posts;
  for (int i = 0; i < 30; ++i)
    posts.append(makeModel<Posts>({{"id", QString::number(i)}, {"topicType", 1}, {"content", QStringLiteral("帖子 %1\n第二行").arg(i)}}));

  HomeFixture fixture(1, posts);
  auto* feed = fixture.home->dynamicViewController();
  ASSERT_NE(feed->tableView(), nullptr);
  EXPECT_EQ(feed->tableView()->numberOfRowsInSection(0), 30);
  const QList<IndexPath> visible = feed->tableView()->indexPathsForVisibleRows();
  ASSERT_FALSE(visible.isEmpty());
  EXPECT_EQ(visible.first().row, 0);
  for (int row : {0, 1}) {
    auto* cell = qobject_cast<DynamicTableViewCell*>(feed->tableView()->cellForRowAtIndexPath({0, row}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->contentLable()->text(), QStringLiteral("帖子 %1\n第二行").arg(row));
  }

  QImage shot(fixture.screen.window().size() * 2, QImage::Format_ARGB32_Premultiplied);
  shot.setDevicePixelRatio(2);
  fixture.screen.window().render(&shot);
  shot.save(TestEnvironment::artifactsFolder() + QStringLiteral("/home-feed-cached-rows.png"));
}
