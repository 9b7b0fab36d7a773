// The images tab over a scripted transport with the list cache on: the two-column grid's sizes on
// each phone, the small phone's title font, what each answer and failure shows, paging, the picture
// count, the status-bar flag and opening a set in the detail screen.

#include "support/DynamicCellFixture/DynamicCellFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include "App/Detail/DetailViewController.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Star/ImageViewController.h"
#include "App/Star/IndexImageCollectionViewCell.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "CoreLib/ViewModels/ImagesViewModel.h"
#include "Platform/Runtime/Singleton.h"
#include "Platform/UI/CollectionView.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/NavigationController.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// In milliseconds. Sets are dated back from here by their number in hours, so g1 is already one
// hour older than this.
constexpr qint64 kNewestSetTime = 1765479600000;

// A page of picture sets g<first>.. with `pictures(i)` pictures each.
QByteArray setsPage(int count, bool isLastPage, int first = 1, std::function<int(int)> pictures = {}) {
  QJsonArray list;
  for (int i = first; i < first + count; ++i) {
    QJsonArray albums;
    // Without a `pictures` function the count is the last digit of the set's number: g3 gets 3
    // pictures, g10 none and g12 two.
    const int n = pictures ? pictures(i) : i % 10;
    for (int k = 0; k < n; ++k)
      albums.append(QJsonObject{{"smallImageUrl", QStringLiteral("http://127.0.0.1:1/g%1-%2-s.png").arg(i).arg(k)},
                                {"mediumImageUrl", QStringLiteral("http://127.0.0.1:1/g%1-%2.png").arg(i).arg(k)}});
    // A higher number means an older set, so the list runs newest first and a page starting at g11
    // continues one that ended at g10. The qint64 cast comes before the multiplication because the
    // product would overflow a 32-bit int from i = 597 on.
    const qint64 time = kNewestSetTime - qint64(i) * 3600 * 1000;
    list.append(QJsonObject{{"id", QStringLiteral("g%1").arg(i)},
                            {"postsType", 1},
                            {"createTime", time},
                            {"time", time},
                            {"title", QStringLiteral("星遥写真集 第%1辑").arg(i)},
                            {"coverImageUrl", QStringLiteral("http://127.0.0.1:1/g%1-cover.png").arg(i)},
                            {"imageAlbumList", albums}});
  }
  const QJsonObject envelope{{"status", 1}, {"msg", ""}, {"data", QJsonObject{{"list", list}, {"isLastPage", isLastPage}}}};
  return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

// Delivered as an ordinary body, just like a good page: the failure lies in status 0 where
// setsPage() writes 1. Its msg is the text the toast is expected to show.
const QByteArray kImagesFailedAnswer = R"({"status":0,"msg":"图集暂时打不开"})";

// The page on a phone of the given profile: the profile is in place before the window is made.
class ImagesTabRig {
 public:
  explicit ImagesTabRig(const DeviceProfile& phone) : profile(phone) {
    MainStoryboard::registerScreens();
    seams.useTransport(netLayer).useListCache();
    // What an earlier test left in the archived cache must not show as cached sets.
    CacheManageSingleton::sharedInstance().imagesPostsList()->clear();
    // The flag is reset along with the list because the footer follows it: a leftover true would
    // hide the footer in cases that expect more to come.
    CacheManageSingleton::sharedInstance().imagesPostsList()->setIsLastPage(false);
  }
  // The page is taken off the window and pending timers are run here, in the body, while the
  // clock, transport and seams still exist; the members are destroyed only afterwards.
  ~ImagesTabRig() {
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }
  // Each call shows a new page and points `page` at it, so a second call acts as a later visit
  // that starts from what the cache holds. The page's request stays open until answer() is called.
  void open() {
    page = new ImageViewController;
    screen.window().setRootViewController(new NavigationController(page));
    screen.advance(500);
  }
  void answer(const QByteArray& body) {
    netLayer->answerPending(ScriptedNetLayer::body(body));
    screen.advance(600);
  }
  int items() const { return page->collectionView()->numberOfItemsInSection(0); }
  // Not a plain getter: it moves the clock on by 300 ms before reading the type. After answer()
  // that makes 900 ms in all, so a two-second toast is still up when toasts() is read next.
  int overlay() {
    screen.advance(300);
    return page->preloadViewController()->type();
  }
  QStringList toasts() {
    return shownToasts(&screen.window());
  }
  // Null when the grid has no cell for the item or the cell is of another type, so callers assert
  // on it before use.
  IndexImageCollectionViewCell* cellAt(int item) const {
    return qobject_cast<IndexImageCollectionViewCell*>(page->collectionView()->cellForItemAtIndexPath({0, item}));
  }
  bool footerShown() const { return !page->binder()->loadMoreFooter()->isHidden(); }

  // The order of these members matters, as they are built from top to bottom and destroyed in
  // reverse: the profile comes before the screen that is sized by it, and the fresh cache is in
  // place before the constructor body empties it.
  ScopedDeviceProfile profile;
  ScopedFreshSingleton<CacheManageSingleton> listCache;
  ScreenFixture screen;
  ScopedDynamicCellImageLoader images;
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams seams;
  ImageViewController* page = nullptr;
};

struct PhoneCase {
  const char* name;
  DeviceProfile phone;
  QSizeF item;
  int titlePixelSize;
};

class ImagesTabOnPhone : public testing::TestWithParam<PhoneCase> {};

TEST_P(ImagesTabOnPhone, TwoColumnsOfHalfWidthItemsFiveTallerThanWideWithoutGapsAndTheTitleFontOfThePhone) {
  const PhoneCase& c = GetParam();
  ImagesTabRig rig(c.phone);
  rig.open();
  rig.answer(setsPage(5, true));
  ASSERT_EQ(rig.items(), 5);
  const qreal width = rig.page->collectionView()->width();
  // The expected sizes are halves of the phone's full width, so they hold only if the grid spans
  // the whole screen.
  ASSERT_EQ(width, c.phone.screenWidth());
  EXPECT_EQ(ImageViewController::itemSizeForWidth(width), c.item);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // Column is i % 2 and row is i / 2 in whole numbers. Item 4 on the standard phone lands in
    // column 0, row 2, at (0, 385), since two rows of 192.5 lie above it.
    const QRectF frame = rig.page->collectionView()->frameForItemAtIndexPath({0, i});
    // The odd last set sits alone in the left column.
    EXPECT_EQ(frame, QRectF(QPointF((i % 2) * c.item.width(), (i / 2) * c.item.height()), c.item));
  }
  IndexImageCollectionViewCell* cell = rig.cellAt(0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->titleLable()->font().pixelSize(), c.titlePixelSize);
  rig.screen.saveScreenshot(QStringLiteral("images-tab-%1").arg(c.name));
}

// Widths of 375 and 320 halve to 187.5 and 160, and five more gives heights of 192.5 and 165. The
// case name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Phones, ImagesTabOnPhone,
    testing::Values(PhoneCase{"standard", DeviceProfile::standard(), QSizeF(187.5, 192.5),
                              IndexImageCollectionViewCell::kTitlePixelSize},
                    PhoneCase{"small", DeviceProfile::small(), QSizeF(160, 165),
                              IndexImageCollectionViewCell::kSmallPhoneTitlePixelSize}),
    [](const testing::TestParamInfo<PhoneCase>& info) { return std::string(info.param.name); });

class ImagesTab : public testing::Test {
 protected:
  ImagesTabRig rig{DeviceProfile::standard()};
};

TEST_F(ImagesTab, EachOutcomeShowsTheGridOrTheRetryViewNeverTheEmptyView) {
  struct Case {
    const char* name;
    QByteArray cachedFirst;  // answered in an earlier visit, or nothing cached
    QByteArray outcome;
    int overlay;
    int items;
    bool footer;
    QStringList toasts;
  };
  const Case cases[] = {
      {"no sets", {}, setsPage(0, true), PreloadTypeEnumContent, 0, false, {}},
      {"sets, more to come", {}, setsPage(10, false), PreloadTypeEnumContent, 10, true, {}},
      // A refresh keeps the cached list's own last-page flag: the footer follows the cache, not the answer.
      {"sets, a refresh marked last page", {}, setsPage(3, true), PreloadTypeEnumContent, 3, true, {}},
      {"failure, nothing cached", {}, kImagesFailedAnswer, PreloadTypeEnumReload, 0, false, {"图集暂时打不开"}},
      {"failure over cached sets", setsPage(4, false), kImagesFailedAnswer, PreloadTypeEnumContent, 4, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one rig, so what the previous case cached has to go before the next one
    // opens its page.
    CacheManageSingleton::sharedInstance().imagesPostsList()->clear();
    CacheManageSingleton::sharedInstance().imagesPostsList()->setIsLastPage(false);
    // The earlier visit fills the cache through a real answer. The second open() then starts on
    // content instead of loading, and a failure leaves the 4 sets in place without a toast.
    if (!c.cachedFirst.isEmpty()) {
      rig.open();
      rig.answer(c.cachedFirst);
    }
    rig.open();
    EXPECT_EQ(rig.overlay(), c.cachedFirst.isEmpty() ? PreloadTypeEnumLoading : PreloadTypeEnumContent);
    rig.answer(c.outcome);
    EXPECT_EQ(rig.overlay(), c.overlay);
    EXPECT_EQ(rig.items(), c.items);
    EXPECT_EQ(rig.footerShown(), c.footer);
    EXPECT_EQ(rig.toasts(), c.toasts);
    // Lets a failure's toast run out, or the next case, which expects none, would still find it.
    rig.screen.advance(3000);
  }
}

TEST_F(ImagesTab, LoadMoreAppendsOlderSetsAndTheRetryButtonShowsTheSpinnerAndRefreshes) {
  rig.open();
  rig.answer(kImagesFailedAnswer);
  ASSERT_EQ(rig.overlay(), PreloadTypeEnumReload);
  rig.screen.saveScreenshot(QStringLiteral("images-tab-retry"));
  // The button's action is sent directly, with no tap on the screen. The new request is left
  // unanswered while overlay() advances the clock, so the spinner is still there to be seen.
  rig.page->preloadViewController()->reloadButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  EXPECT_EQ(rig.overlay(), PreloadTypeEnumLoading);
  rig.answer(setsPage(10, false));
  ASSERT_EQ(rig.items(), 10);

  // Counted just before the footer is triggered, so the difference is that one request. The clock
  // is not advanced in between: the footer has to send at once.
  const int sent = int(rig.netLayer->sentRequests().size());
  rig.page->binder()->loadMoreFooter()->beginRefreshing();
  ASSERT_EQ(int(rig.netLayer->sentRequests().size()), sent + 1);
  EXPECT_EQ(rig.netLayer->sentRequests().last().httpParams.value("forward").toString(), "false")
      << "older than the oldest cached set";
  // Sends g11 and g12, which join the 10 sets shown. Unlike a refresh, a load-more answer does
  // pass on its last-page flag, so the footer goes away.
  rig.answer(setsPage(2, true, 11));
  EXPECT_EQ(rig.items(), 12);
  EXPECT_FALSE(rig.footerShown());
  EXPECT_EQ(rig.page->viewModel()->posts().last()->postsId(), "g12");
}

TEST_F(ImagesTab, EachItemShowsItsTitleCoverAndPictureCount) {
  rig.open();
  // Indexed by i - 1 because set numbers start at 1. The values cover a two-digit count and a set
  // without pictures, which still shows "0P".
  const int counts[] = {12, 0, 1};
  rig.answer(setsPage(3, true, 1, [&](int i) { return counts[i - 1]; }));
  const struct {
    int item;
    const char* total;
  } expected[] = {{0, "12P"}, {1, "0P"}, {2, "1P"}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.item);
    IndexImageCollectionViewCell* cell = rig.cellAt(e.item);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->totalLabel()->text(), e.total);
    EXPECT_EQ(cell->titleLable()->text(), QStringLiteral("星遥写真集 第%1辑").arg(e.item + 1));
    EXPECT_EQ(cell->coverImageView()->imageURL(), QUrl(QStringLiteral("http://127.0.0.1:1/g%1-cover.png").arg(e.item + 1)));
  }
}

TEST_F(ImagesTab, TheStatusBarFlagReachesTheGridAndATapOpensTheSetInTheDetail) {
  rig.page = nullptr;
  // Built by hand instead of through open(), because the flag has to be set before the page goes
  // on screen and makes its grid. rig.page is assigned afterwards since cellAt() reads it.
  auto* page = new ImageViewController;
  page->setIsScrollToTop(true);
  rig.screen.window().setRootViewController(new NavigationController(page));
  rig.page = page;
  rig.screen.advance(500);
  EXPECT_TRUE(page->collectionView()->scrollsToTop()) << "set before the grid was made";
  page->setIsScrollToTop(false);
  EXPECT_FALSE(page->collectionView()->scrollsToTop());

  rig.answer(setsPage(4, true));
  // Items count from 0 and sets from 1, so item 3 is g4, the id the detail screen must have been
  // opened with.
  QWidget* cell = rig.cellAt(3);
  ASSERT_NE(cell, nullptr);
  rig.screen.tap(cell, cell->rect().center());
  rig.screen.advance(600);
  auto* detail = qobject_cast<DetailViewController*>(page->navigationController()->topViewController());
  ASSERT_NE(detail, nullptr) << "no login is asked for";
  ASSERT_NE(detail->detailViewModel(), nullptr);
  EXPECT_EQ(detail->detailViewModel()->detailViewModelType(), DetailViewModelTypeEnumImages);
  EXPECT_EQ(detail->detailViewModel()->postsId(), "g4");
}

}  // namespace
