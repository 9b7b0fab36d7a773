// The weekly flower ranking over a scripted transport: the first place's look and a reused cell
// losing it, a giver's texts and badge, paging by offset with the footer, a failed later page and
// the retry that starts over, and an empty week.

#include "support/DynamicCellFixture/DynamicCellFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"

#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Welfare/FlowersListTableViewCell.h"
#include "App/Welfare/FlowersListViewController.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/GiveFlower.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Utils/NMImageHelper.h"
#include "CoreLib/ViewModels/FlowersListViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Tests the ranking at two levels: a lone cell given ranks and givers directly, and the whole
// screen fed with JSON through a scripted transport. In the screen tests open() pushes the screen,
// which sends its first request; answer() then completes what is pending and moves the clock, and
// the small helpers read rows, overlay, footer and the last request. The fixture's ranking pointer
// is null until open() has run, so open() comes first in each of those tests.
const QStringList kGiverNames{"星光", "暖阳", "星河", "小橘子", "蓝鲸", "山茶", "阿远", "微光", "南栀", "北川"};

// The nickname also goes into the icon's URL, so a test can work out the expected avatar URL from
// the nickname alone.
std::shared_ptr<GiveFlower> giverWith(qint64 flowers, const QString& nickname, qint64 level) {
  auto giver = std::make_shared<GiveFlower>();
  auto info = std::make_shared<LoginNetRespondBean>();
  info->setNickname(nickname);
  info->setLevel(level);
  info->setUserIcon(QStringLiteral("http://127.0.0.1:1/%1.png").arg(nickname));
  giver->setGiverInfo(info);
  giver->setFlowerNumberThisWeek(flowers);
  return giver;
}

// A page of `count` givers starting at place `first` (0-based), fewer flowers further down.
QByteArray giversPage(int count, bool isLastPage, int first = 0) {
  QJsonArray list;
  // The index is the place in the whole ranking, not in the page, so pages join without a break:
  // giversPage(3, true, 20) gives fan20 to fan22 with 80, 79 and 78 flowers. Names wrap after ten,
  // so place 20 is named like place 0, and levels run from 0 to 8. A count of 0 leaves the list
  // empty.
  for (int i = first; i < first + count; ++i)
    list.append(QJsonObject{{"flowerNumberThisWeek", 100 - i},
                            {"giverInfo", QJsonObject{{"id", QStringLiteral("fan%1").arg(i)},
                                                      {"nickname", kGiverNames.at(i % kGiverNames.size())},
                                                      {"userIcon", QStringLiteral("http://127.0.0.1:1/fan%1.png").arg(i)},
                                                      {"level", i % 9}}}});
  const QJsonObject envelope{{"status", 1}, {"msg", ""}, {"data", QJsonObject{{"list", list}, {"isLastPage", isLastPage}}}};
  return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

// Same envelope as a page, but with status 0 and no data. The message is filled in so that the
// tests can check that no toast appears even when the server supplies a text.
const QByteArray kRankingFailedAnswer = R"({"status":0,"msg":"榜单暂时打不开"})";

TEST(FlowersListCell, OnlyRankOneIsGoldWithTheMarkAndRingAlsoAfterReuse) {
  ScreenFixture screen;
  FlowersListTableViewCell cell;
  struct Case {
    qint64 rank;
    QColor rankColour;
    bool mark;
    qreal ring;
    QColor ringColour;
  };
  // Gold serves both the rank number and the avatar's ring; the other ranks have a grey number and
  // a ring of width 0 whose colour goes back to white.
  const QColor gold(0xFF, 0xDE, 0x27), grey(0x97, 0x98, 0x9B);
  // One cell through the ranks, as a reused cell goes: the first place's look never lingers.
  const Case cases[] = {{1, gold, true, 2, gold}, {2, grey, false, 0, Qt::white}, {1, gold, true, 2, gold},
                        {17, grey, false, 0, Qt::white}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    cell.setRank(c.rank);
    EXPECT_EQ(cell.rankingLabel()->text(), QString::number(c.rank));
    EXPECT_EQ(cell.rankingLabel()->textColor(), c.rankColour);
    EXPECT_EQ(!cell.rankFirstImageView()->isHidden(), c.mark);
    EXPECT_EQ(View::layer(cell.avatarImageView())->borderWidth(), c.ring);
    EXPECT_EQ(View::layer(cell.avatarImageView())->borderColor(), c.ringColour);
  }
  // Checked after rank 17, when the mark is hidden: the picture stays set, and setRank() changes
  // only whether it is seen.
  EXPECT_FALSE(cell.rankFirstImageView()->image().isNull()) << "the mark has its picture";
}

TEST(FlowersListCell, ShowsTheGiversNameBadgeAvatarAndFlowersAndKeepsThemForNoGiver) {
  ScreenFixture screen;
  ScopedDynamicCellImageLoader images;
  FlowersListTableViewCell cell;
  const struct {
    qint64 flowers;
    const char* nickname;
    qint64 level;
    const char* text;
  } cases[] = {{12, "晚风", 3, "本周送花12朵"}, {0, "星河", 0, "本周送花0朵"}, {1024, "小橘子", 8, "本周送花1024朵"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nickname);
    cell.setGiveFlower(giverWith(c.flowers, c.nickname, c.level));
    EXPECT_EQ(cell.flowersLable()->text(), c.text);
    EXPECT_EQ(cell.nicknameLabel()->text(), c.nickname);
    EXPECT_EQ(cell.avatarImageView()->imageURL(), QUrl(QStringLiteral("http://127.0.0.1:1/%1.png").arg(c.nickname)));
    // The expected badge comes from the same helper by level, so this checks that the giver's
    // level reaches the badge, not which picture belongs to a level.
    EXPECT_EQ(cell.honoraryTitleImageView()->image(), Image::imageNamed(NMImageHelper::honoraryImageFile(c.level)).toImage());
  }
  // A null giver leaves the texts alone, so the name from the last case above is still there.
  cell.setGiveFlower(nullptr);
  EXPECT_EQ(cell.nicknameLabel()->text(), "小橘子");
}

class FlowersList : public testing::Test {
 protected:
  void SetUp() override {
    // Registration has to precede open(), which asks the storyboard for the screen by identifier,
    // and the transport has to be in place before the screen sends its first request.
    MainStoryboard::registerScreens();
    seams.useTransport(netLayer);
  }
  void TearDown() override {
    // The screen is taken off the window first, then the work still queued on the clock is run
    // while the window, the transport and the seams all exist; the members are destroyed only
    // after TearDown().
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }
  // Pushed as the star's home page pushes it: from the storyboard, nothing set.
  void open() {
    auto* root = new ViewController;
    auto* navigation = new NavigationController(root);
    screen.window().setRootViewController(navigation);
    screen.advance(300);
    ViewController* pushed = Storyboard::storyboardWithName(QStringLiteral("Main"))
                                 .instantiateViewControllerWithIdentifier(QStringLiteral("FlowersListActivity"));
    ranking = qobject_cast<FlowersListViewController*>(pushed);
    ASSERT_NE(ranking, nullptr);
    navigation->pushViewController(ranking, false);
    screen.advance(500);
  }
  void answer(const QByteArray& body) {
    // The transport holds a request until this call, so a test can look at the loading state for
    // as long as it likes. The clock is then moved so that the screen can take the answer in.
    netLayer->answerPending(ScriptedNetLayer::body(body));
    screen.advance(600);
  }
  int rows() const { return ranking->tableView()->numberOfRowsInSection(0); }
  int overlay() {
    // Reading the overlay moves the clock by 300 ms, so a change of overlay still under way can
    // finish before its type is read.
    screen.advance(300);
    return ranking->preloadViewController()->type();
  }
  bool footerShown() const { return !ranking->binder()->loadMoreFooter()->isHidden(); }
  // Needs at least one request sent. Called after a refresh or a retry, it shows the offset the
  // new request carried.
  QVariantMap lastRequest() const { return netLayer->sentRequests().last().httpParams; }
  bool anyToast() {
    // Looks for a visible HUD, since one that is hidden but still in the window's tree is no
    // toast.
    for (ProgressHUD* hud : screen.window().findChildren<ProgressHUD*>())
      if (hud->isVisible()) return true;
    return false;
  }

  ScreenFixture screen;
  ScopedDynamicCellImageLoader images;
  // Held here as well as handed to the seams, so that the tests can answer requests and read those
  // sent.
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams seams;
  FlowersListViewController* ranking = nullptr;
};

TEST_F(FlowersList, PagesByOffsetAndAFailedLaterPageIsRetriedFromTheStart) {
  open();
  EXPECT_EQ(ranking->title(), "本周送花榜");
  EXPECT_EQ(overlay(), PreloadTypeEnumLoading);
  ASSERT_EQ(netLayer->sentRequests().size(), 1);
  EXPECT_EQ(lastRequest().value("userId").toString(), AppLayerConstant::STAR_ID_OF_MXY());
  EXPECT_EQ(lastRequest().value("offset").toInt(), 0);
  EXPECT_EQ(lastRequest().value("limit").toInt(), 20);

  // Three pages of twenty, each asked for from the givers loaded so far.
  for (int pageIndex = 0; pageIndex < 3; ++pageIndex) {
    SCOPED_TRACE(pageIndex);
    // The first page was already asked for by open(); only later pages need the footer. With
    // pageIndex 2 the request carries offset 40, the answer brings places 40 to 59, and the table
    // has 60 rows.
    if (pageIndex > 0) {
      ranking->binder()->loadMoreFooter()->beginRefreshing();
      EXPECT_EQ(lastRequest().value("offset").toInt(), 20 * pageIndex);
    }
    answer(giversPage(20, false, 20 * pageIndex));
    EXPECT_EQ(overlay(), PreloadTypeEnumContent);
    EXPECT_EQ(rows(), 20 * (pageIndex + 1));
    EXPECT_TRUE(footerShown());
  }
  EXPECT_EQ(ranking->viewModel()->offset(), 60);

  // The fourth request fails, so the offset of 60 and the 60 givers must both be those of the
  // three good pages.
  ranking->binder()->loadMoreFooter()->beginRefreshing();
  EXPECT_EQ(lastRequest().value("offset").toInt(), 60);
  answer(kRankingFailedAnswer);
  EXPECT_EQ(overlay(), PreloadTypeEnumReload) << "a failed later page covers the list too";
  EXPECT_FALSE(anyToast()) << "the ranking says nothing more";
  EXPECT_EQ(ranking->viewModel()->flowersList().size(), 60) << "a failure changes nothing in the list";

  ranking->preloadViewController()->reloadButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  EXPECT_EQ(overlay(), PreloadTypeEnumLoading);
  // Checked while the retry is still unanswered, so the empty list comes from the retry itself and
  // not from its answer.
  EXPECT_TRUE(ranking->viewModel()->flowersList().isEmpty()) << "the retry empties the list at once";
  EXPECT_EQ(lastRequest().value("offset").toInt(), 0);
  answer(giversPage(20, false));
  EXPECT_EQ(rows(), 20);
  EXPECT_EQ(ranking->viewModel()->flowersList().first()->giverInfo()->nickname(), kGiverNames.first());
  ranking->binder()->loadMoreFooter()->beginRefreshing();
  // Offset 20, not 80: paging counts from the list the retry started, and nothing of the earlier
  // 60 givers is carried over.
  EXPECT_EQ(lastRequest().value("offset").toInt(), 20);
  answer(giversPage(3, true, 20));
  EXPECT_EQ(rows(), 23);
  EXPECT_FALSE(footerShown()) << "the last page hides the footer";
}

TEST_F(FlowersList, EveryRowIsEightyThreeHighWithItsRankAndTheLastCellIsKept) {
  open();
  answer(giversPage(6, true));
  ASSERT_EQ(rows(), 6);
  for (int row = 0; row < 6; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(ranking->tableView()->rectForRowAtIndexPath({0, row}).height(), FlowersListTableViewCell::kHeight);
    auto* cell = qobject_cast<FlowersListTableViewCell*>(ranking->tableView()->cellForRowAtIndexPath({0, row}));
    ASSERT_NE(cell, nullptr);
    // Ranks count from 1 and rows from 0, so the first row alone gets the first place's look.
    EXPECT_EQ(cell->rank(), row + 1);
    // The cell must hold the very giver the model has at that row, which ties the row order to the
    // list order.
    EXPECT_EQ(cell->giveFlower(), ranking->viewModel()->flowersList().at(row));
  }
  EXPECT_NE(ranking->flowersListTableViewCell(), nullptr);
  const QImage shot(screen.saveScreenshot("flowers-ranking"));
  ASSERT_FALSE(shot.isNull());
  // The gold rank number of the first row is drawn.
  auto* first = ranking->tableView()->cellForRowAtIndexPath({0, 0});
  auto* firstCell = qobject_cast<FlowersListTableViewCell*>(first);
  // The label's rectangle is mapped to window coordinates, because the screenshot is of the
  // window.
  const QRect numberRect(firstCell->rankingLabel()->mapTo(&screen.window(), QPoint(0, 0)), firstCell->rankingLabel()->size());
  bool gold = false;
  // The picture is scanned at two pixels for each window unit, so a label starting at x = 15 is
  // read from pixel 30. Both loops stop at the first match.
  for (int x = numberRect.left() * 2; x < numberRect.right() * 2 && !gold; ++x)
    for (int y = numberRect.top() * 2; y < numberRect.bottom() * 2 && !gold; ++y) {
      const QColor c = shot.pixelColor(x, y);
      // Thresholds rather than equality, as smoothed glyph edges blend with the background. The
      // full gold (255, 222, 39) passes; the grey of other ranks (151, 152, 155) fails on red, and
      // white fails on blue.
      gold = c.red() > 230 && c.green() > 200 && c.blue() < 120;
    }
  EXPECT_TRUE(gold);
}

TEST_F(FlowersList, AnEmptyWeekShowsAnEmptyListWithoutFooterNotTheEmptyView) {
  open();
  // A successful answer with no givers: the overlay goes to content because the request succeeded,
  // whatever the count, and the last-page flag keeps the footer away.
  answer(giversPage(0, true));
  EXPECT_EQ(overlay(), PreloadTypeEnumContent);
  EXPECT_EQ(rows(), 0);
  EXPECT_FALSE(footerShown());
}

TEST_F(FlowersList, AFailedFirstPageShowsTheRetryView) {
  open();
  // The same answer as for the failed later page, here with no givers loaded: both end in the
  // reload overlay without a toast.
  answer(kRankingFailedAnswer);
  EXPECT_EQ(overlay(), PreloadTypeEnumReload);
  EXPECT_FALSE(anyToast());
  screen.saveScreenshot("flowers-ranking-retry");
}

}  // namespace
