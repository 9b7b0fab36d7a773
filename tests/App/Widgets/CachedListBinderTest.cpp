// The binder between a cached list's view model and a real table with its refresh header, load-more
// footer and loading overlay. A scripted page source stands in for the engine and the list cache:
// each answer goes into the cached list before the view model hears of it, as the engine does.

#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ScriptedPages/ScriptedPages.h"

#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/ViewModels/CachedListViewModel.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CollectionView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/RefreshHeader.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QImage>

namespace {

// The identifier given to the base class has to match the one the table registers and the data
// source asks for.
class TitleCell : public TableViewCell {
 public:
  TitleCell() : TableViewCell("posts"), label(new Label) {
    auto* row = new QHBoxLayout(contentView());
    row->setContentsMargins(15, 0, 15, 0);
    row->addWidget(label);
  }
  Label* label;
};

// A list screen's data source: one row per post the view model read back.
struct PostsRows : TableViewDataSource {
  // Borrowed, not owned. It must be set before the table asks for its rows, since both methods use
  // it unchecked.
  CachedListViewModel* viewModel = nullptr;
  int tableViewNumberOfRowsInSection(TableView*, int) override { return int(viewModel->list().size()); }
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path) override {
    // The static cast holds because the fixture registers only TitleCell under this identifier.
    auto* cell = static_cast<TitleCell*>(table->dequeueReusableCellWithIdentifier("posts", path));
    cell->label->setText(viewModel->listOf<Posts>().value(path.row)->title());
    return cell;
  }
};

// What one call of the failed block carried, copied out of the error so it can be checked after
// the call has returned.
struct Failure {
  qint64 code;
  bool showsRetry;
};

// Builds a white content view holding a table, an overlay on it and the binder that joins them to
// the view model. Tests call start(), then let the scripted source answer or fail, and read the
// outcome through the helpers below.
struct BoundList : testing::Test {
  ScreenFixture screen;
  ScriptedPages pages;
  QWidget* content = new QWidget(screen.window().contentHost());
  TableView* table = new TableView(content);
  // Built from the page source, so that member has to be declared above this one: members are
  // initialised in the order of their declaration.
  CachedListViewModel viewModel{pages.pageRequest(), pages.cachedList()};
  PostsRows rows;
  PreloadViewController* overlay = nullptr;
  CachedListBinder* binder = nullptr;
  QList<Failure> failures;
  int succeeded = 0;

  BoundList() {
    // Below the status strip, as a screen's view sits.
    content->setGeometry(screen.window().contentHost()->rect().adjusted(0, 20, 0, 0));
    View::setBackgroundColor(content, Qt::white);
    table->setGeometry(content->rect());
    table->registerClass("posts", [] { return new TitleCell; });
    // The data source gets its view model before the table gets the data source, as the table may
    // ask for rows from then on.
    rows.viewModel = &viewModel;
    table->setDataSource(&rows);
    content->show();
    overlay = PreloadViewController::preloadViewControllerWithContentView(content);
    binder = new CachedListBinder(&viewModel, table, overlay);
    binder->setSucceededBlock([this] { ++succeeded; });
    binder->setFailedBlock([this](const ErrorBean& error, bool showsRetry) { failures << Failure{error.errorCode(), showsRetry}; });
  }
  // The destructor's body runs before the members are destroyed, so the overlay goes while the
  // content view and the view model still exist.
  ~BoundList() override { delete overlay; }

  int shownRows() const { return table->numberOfRowsInSection(0); }
  // isHidden() tells whether the footer itself was hidden, whatever its parents' state or its
  // scroll position.
  bool footerShown() const { return !binder->loadMoreFooter()->isHidden(); }
  bool touchable() const { return View::isUserInteractionEnabled(table); }
  // The colour near the bottom left of a screenshot: the overlay's paper or the table's white.
  static QColor cornerOf(const QString& png) {
    // Scales a point of the 375 by 667 window to the picture's own size. In a 750 by 1334 picture,
    // (10, 600) becomes (20, 1200). Multiplying before dividing matters, since 10 / 375 alone is 0
    // in whole numbers.
    const QImage image(png);
    return image.pixelColor(10 * image.width() / 375, 600 * image.height() / 667);
  }
  int overlayType() {
    // Moves the clock on so that a change of overlay can settle before it is read. Callers
    // therefore advance time with each look.
    screen.advance(500);
    return overlay->type();
  }
};

TEST_F(BoundList, FirstLoadWithoutCacheShowsTheSpinnerThenTheRows) {
  binder->start();
  EXPECT_EQ(overlayType(), PreloadTypeEnumLoading);
  // The source notes the direction of each request it receives, so this also proves that starting
  // asks just once.
  EXPECT_EQ(pages.directions, QList<ListRequestDirectionEnum>({ListRequestDirectionEnumRefresh}));
  EXPECT_FALSE(touchable()) << "the list takes no touches while a page loads";
  EXPECT_FALSE(footerShown()) << "nothing to load more of yet";

  pages.answer(10, false);
  EXPECT_EQ(overlayType(), PreloadTypeEnumContent);
  EXPECT_EQ(shownRows(), 10);
  EXPECT_TRUE(footerShown());
  EXPECT_TRUE(touchable());
  EXPECT_EQ(succeeded, 1);
  EXPECT_EQ(cornerOf(screen.saveScreenshot("CachedListBinder-rows")), QColor(Qt::white));
}

TEST_F(BoundList, FirstLoadWithCacheShowsTheCachedRowsAtOnceAndRefreshesBehindThem) {
  pages.cache(3);
  pages.cached->setIsLastPage(true);
  // The request is left unanswered, so the three rows below can come only from the cache.
  binder->start();
  EXPECT_EQ(overlayType(), PreloadTypeEnumContent);
  EXPECT_EQ(shownRows(), 3);
  EXPECT_FALSE(footerShown()) << "the cached list is on its last page";
  EXPECT_EQ(pages.directions, QList<ListRequestDirectionEnum>({ListRequestDirectionEnumRefresh}));
}

TEST_F(BoundList, RowsTheCacheReadLaterShowWithoutARequest) {
  pages.cache(3);
  binder->start();
  // Ends the first refresh without adding posts: the three cached rows stay, and the success it
  // counts is the only one expected later.
  pages.answer(0, false);
  ASSERT_EQ(shownRows(), 3);
  // The cache read the rest of the list it had shown the head of.
  pages.cache(7);
  pages.cached->setIsLastPage(true);
  const QString readWholly = CacheManageSingleton::kListReadWhollyNotification;
  // The notification's object names the list that was read, and the binder acts only on its own.
  // Three rows shown before and seven read later make 10.
  NotificationCenter::defaultCenter().postNotification(readWholly, pages.cached.get());
  EXPECT_EQ(shownRows(), 10);
  EXPECT_FALSE(footerShown()) << "the whole list is on its last page";
  EXPECT_EQ(pages.directions.size(), 1) << "nothing asked of the server";
  EXPECT_EQ(succeeded, 1);
  // Another list's rest is not this table's.
  pages.cache(1);
  // The cached list now holds 11 posts, but the notification names another object. The table
  // staying at 10 shows that it was ignored.
  NotificationCenter::defaultCenter().postNotification(readWholly, &pages);
  EXPECT_EQ(shownRows(), 10);
}

TEST_F(BoundList, EachOutcomeSetsOverlayRowsAndFooter) {
  struct Case {
    const char* name;
    int cachedBefore;
    std::function<void(ScriptedPages&)> outcome;
    int overlay;
    int rows;
    bool footer;
    QList<bool> retryShownByFailures;
  };
  const Case cases[] = {
      {"rows, more to come", 0, [](auto& p) { p.answer(10, false); }, PreloadTypeEnumContent, 10, true, {}},
      {"rows, last page", 0, [](auto& p) { p.answer(4, true); }, PreloadTypeEnumContent, 4, false, {}},
      {"no rows", 0, [](auto& p) { p.answer(0, true); }, PreloadTypeEnumEmpty, 0, false, {}},
      {"failure, nothing cached", 0, [](auto& p) { p.fail(-1009); }, PreloadTypeEnumReload, 0, false, {true}},
      {"failure over cached rows", 5, [](auto& p) { p.fail(-1009); }, PreloadTypeEnumContent, 5, true, {false}},
  };
  for (const Case& c : cases) {
    // The same binder is started again for each case, so the rows and failures of the case before
    // must be cleared first.
    pages.cached->clear();
    pages.cache(c.cachedBefore);
    failures.clear();
    binder->start();
    c.outcome(pages);
    EXPECT_EQ(overlayType(), c.overlay) << c.name;
    EXPECT_EQ(shownRows(), c.rows) << c.name;
    EXPECT_EQ(footerShown(), c.footer) << c.name;
    QList<bool> retryShown;
    for (const Failure& f : failures) retryShown << f.showsRetry;
    // Compares the whole list, so a success must report no failure and a failure exactly one.
    // Retry is offered only when no rows are there to show.
    EXPECT_EQ(retryShown, c.retryShownByFailures) << c.name;
    EXPECT_TRUE(touchable()) << c.name;
  }
}

TEST_F(BoundList, HeaderAndFooterAskForTheirDirectionOnePageAtATime) {
  binder->start();
  pages.answer(10, false);
  // Drops the first load's request, leaving only those of the header and the footer.
  pages.directions.clear();

  binder->refreshHeader()->beginRefreshing();
  binder->loadMoreFooter()->beginRefreshing();  // refused while the refresh runs
  EXPECT_EQ(pages.directions, QList<ListRequestDirectionEnum>({ListRequestDirectionEnumRefresh}));
  // The footer's indicator spins although its request was refused, so the end of the refresh has
  // to stop it as well.
  EXPECT_TRUE(binder->loadMoreFooter()->isRefreshing());
  pages.answer(2, false);
  EXPECT_FALSE(binder->refreshHeader()->isRefreshing()) << "the running page's end stops both indicators";
  EXPECT_FALSE(binder->loadMoreFooter()->isRefreshing());

  binder->loadMoreFooter()->beginRefreshing();
  EXPECT_EQ(pages.directions.last(), ListRequestDirectionEnumMore);
  pages.fail(500);
  EXPECT_FALSE(binder->loadMoreFooter()->isRefreshing()) << "a failure stops it too";

  binder->loadMoreFooter()->beginRefreshing();
  viewModel.cancelCommand().execute(0);
  EXPECT_FALSE(binder->loadMoreFooter()->isRefreshing()) << "and so does a cancel";
  EXPECT_TRUE(touchable());
  // Four pulls made three requests, because the one during the refresh never reached the source.
  EXPECT_EQ(pages.directions, QList<ListRequestDirectionEnum>({ListRequestDirectionEnumRefresh, ListRequestDirectionEnumMore,
                                                               ListRequestDirectionEnumMore}));
}

TEST_F(BoundList, TheRetryButtonShowsTheSpinnerAndRefreshes) {
  binder->start();
  pages.fail(-1001);
  ASSERT_EQ(overlayType(), PreloadTypeEnumReload);
  EXPECT_NE(cornerOf(screen.saveScreenshot("CachedListBinder-failed")), QColor(Qt::white)) << "the retry view covers the list";

  overlay->reloadButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  EXPECT_EQ(overlayType(), PreloadTypeEnumLoading);
  // One request from start() and one from the button.
  EXPECT_EQ(pages.directions.size(), 2);
  pages.answer(1, true);
  EXPECT_EQ(overlayType(), PreloadTypeEnumContent);
  EXPECT_EQ(shownRows(), 1);
}

TEST_F(BoundList, NothingReachesTheBinderOnceTheTableIsGone) {
  binder->start();
  // The first request is still open at this point, so its failure arrives when there is no table
  // left. The overlay and its button live on and must not reach the binder either.
  delete table;
  pages.fail(-1001);
  pages.directions.clear();
  EXPECT_TRUE(failures.isEmpty());
  overlay->reloadButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  EXPECT_TRUE(pages.directions.isEmpty()) << "the retry button no longer refreshes";
}

// A grid's data source: one item per post the view model read back.
struct PostsItems : CollectionViewDataSource {
  CachedListViewModel* viewModel = nullptr;
  int collectionViewNumberOfItemsInSection(CollectionView*, int) override { return int(viewModel->list().size()); }
  CollectionViewCell* collectionViewCellForItemAtIndexPath(CollectionView* grid, const IndexPath& path) override {
    return grid->dequeueReusableCellWithReuseIdentifier("posts", path);
  }
};

TEST(BoundGrid, AGridIsDrivenAsATableIsAndWithoutEmptyViewAnEmptyAnswerShowsTheContent) {
  ScreenFixture screen;
  ScriptedPages pages;
  // A stack object with a parent: declared after the screen, it is destroyed first and takes
  // itself out of the parent, which would otherwise try to delete it.
  QWidget content(screen.window().contentHost());
  content.setGeometry(screen.window().contentHost()->rect().adjusted(0, 20, 0, 0));
  auto* grid = new CollectionView(&content);
  grid->setGeometry(content.rect());
  grid->registerClass("posts", [] { return new CollectionViewCell("posts"); });
  CachedListViewModel viewModel{pages.pageRequest(), pages.cachedList()};
  PostsItems items;
  items.viewModel = &viewModel;
  grid->setDataSource(&items);
  content.show();
  PreloadViewController* overlay = PreloadViewController::preloadViewControllerWithContentView(&content);
  // Only the empty view is switched off. The same empty answer that gives the Empty overlay in the
  // table's cases must give Content here.
  auto* binder = new CachedListBinder(&viewModel, grid, overlay,
                                      CachedListBinder::Options{.refreshHeader = true, .loadMoreFooter = true, .emptyView = false});
  const auto overlayType = [&] {
    screen.advance(500);
    return overlay->type();
  };

  binder->start();
  EXPECT_EQ(overlayType(), PreloadTypeEnumLoading);
  EXPECT_FALSE(View::isUserInteractionEnabled(grid)) << "the grid takes no touches while a page loads";
  pages.answer(0, true);
  EXPECT_EQ(overlayType(), PreloadTypeEnumContent) << "no empty view";
  EXPECT_EQ(grid->numberOfItemsInSection(0), 0);
  EXPECT_TRUE(View::isUserInteractionEnabled(grid));

  binder->refreshHeader()->beginRefreshing();
  pages.answer(6, false);
  EXPECT_EQ(grid->numberOfItemsInSection(0), 6) << "an answer reloads the grid";
  EXPECT_FALSE(binder->loadMoreFooter()->isHidden());
  binder->loadMoreFooter()->beginRefreshing();
  EXPECT_EQ(pages.directions.last(), ListRequestDirectionEnumMore);
  // The six items from the refresh are still cached, so a failed further page must not bring up
  // the retry view.
  pages.fail(-1001);
  EXPECT_EQ(overlayType(), PreloadTypeEnumContent) << "cached items stay in sight";
  EXPECT_FALSE(binder->loadMoreFooter()->isRefreshing());
  // Deleted by hand while the content view and the view model, both local to the test, still
  // exist.
  delete overlay;
}

}  // namespace
