// The welfare tab over a scripted transport: loading from the tab's single tap, the overlay's states,
// the footer, the double tap, the rows' kinds and what a tap on them opens, the detail's row given
// back, and the three cells' texts, badge and bar.

#include "support/FakeWebView/ScopedNoBrowser.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include "App/Account/LoginGuideViewController.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Welfare/DistributeWelfareTableViewCell.h"
#include "App/Welfare/EndOfTheWelfareTableViewCell.h"
#include "App/Welfare/ExchangeWelfareTableViewCell.h"
#include "App/Welfare/WelfareDetailViewController.h"
#include "App/Welfare/WelfareViewController.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/WelfareActivity.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Utils/HexConvert.h"
#include "CoreLib/ViewModels/WelfareViewModel.h"
#include "CoreLib/ViewModels/WelfaresViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/GradientLayer.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <memory>

namespace {

// An activity as the server lists it.
QJsonObject welfareTabActivity(int i, int type, bool isEnd, int total, int current, int state) {
  // Only type 1 is titled 抽奖; another type number gets 兑换. The limitation, propCode and propPrice
  // are the same whatever the arguments, so a row's kind, counts and state are all that tests can
  // vary here.
  return QJsonObject{{"id", QStringLiteral("w%1").arg(i)},
                     {"coverImageUrl", ""},
                     {"title", QStringLiteral("%1福利 %2").arg(type == 1 ? QStringLiteral("抽奖") : QStringLiteral("兑换")).arg(i)},
                     {"type", type},
                     {"isEnd", isEnd},
                     {"peopleTotalNumber", total},
                     {"currentPeopleNumber", current},
                     {"state", state},
                     {"limitation", QStringLiteral("每个 5 金币")},
                     {"propCode", 1001},
                     {"propPrice", 5}};
}

// `count` activities from `first`: a running giveaway, an ended one and an exchange, in turn.
QByteArray welfareTabPage(int first, int count, bool isLastPage) {
  QJsonArray list;
  // The ids run on from `first`, so a second page after 20 entries starts at w20 and repeats
  // nothing from the page before.
  for (int i = first; i < first + count; ++i) {
    // The remainder by 3 fixes the kind: a page of six from 0 gives w0 and w3 running, w1 and w4
    // ended, w2 and w5 exchanges. Six entries are therefore enough to have two of each kind.
    switch (i % 3) {
      case 0: list.append(welfareTabActivity(i, 1, false, 10, 3, 4)); break;
      case 1: list.append(welfareTabActivity(i, 1, true, 20, 20, 1)); break;
      // The exchange's total depends on whether i is even: w2 gets 10 places and w5 gets -1, the
      // total that the exchange cell shows as 无限.
      default: list.append(welfareTabActivity(i, 2, false, i % 2 ? -1 : 10, 4, 4)); break;
    }
  }
  // Status 1 marks success, against the 0 of the failure body below. isLastPage lies beside the
  // list inside data, and it decides whether the footer stays.
  const QJsonObject envelope{{"status", 1}, {"msg", ""}, {"data", QJsonObject{{"list", list}, {"isLastPage", isLastPage}}}};
  return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

// The msg text is repeated word for word in the toast check of the paging test, so the two must be
// changed together.
const QByteArray kWelfareTabFailure = R"({"status":0,"msg":"福利列表暂时不可用"})";

// A test drives the tab by hand: select() or loadMore() puts a request in the scripted transport,
// answer() or fail() resolves it, and overlay(), rows(), footerShown() and offsetsSent() read the
// outcome. Nothing is answered by itself, so the state between request and answer can be checked
// too.
class WelfareTab : public ::testing::Test {
 protected:
  void SetUp() override {
    MainStoryboard::registerScreens();
    // The transport is put in place before the controller is built, so whatever the screen sends
    // from then on lands in netLayer.
    seams.useTransport(netLayer);
    welfare = new WelfareViewController;
    navigation = new NavigationController(welfare);
    screen.window().setRootViewController(navigation);
    // This time passes with the tab on screen but not selected; the first test relies on it to
    // show that appearing alone sends no request.
    screen.advance(500);
  }
  // Taking the root controller off the window comes first, then the work still queued on the clock
  // runs while the fixture's members are alive. The login lives in a shared instance, so it is
  // cleared here or the next test would start logged in.
  void TearDown() override {
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
  }

  void select() {
    welfare->singleTapAction();
    // Long enough for the request to go out, and since the answer comes only from the test, the
    // loading overlay can still be seen after this call.
    screen.advance(50);
  }
  // Builds the page from `answered`, so successive calls continue the ids: answer(20, false) twice
  // gives w0 to w19, then w20 to w39. After a refresh a test has to set `answered` to 0 first, or
  // the new first page would carry on from the old ids.
  void answer(int count, bool isLastPage) {
    netLayer->answerPending(ScriptedNetLayer::body(welfareTabPage(answered, count, isLastPage)));
    answered += count;
    screen.advance(500);
  }
  // Leaves `answered` alone, because a failed page delivers no entries.
  void fail() {
    netLayer->answerPending(ScriptedNetLayer::body(kWelfareTabFailure));
    screen.advance(500);
  }
  void loadMore() {
    TableView* table = welfare->tableView();
    // Stops 60 points short of the end, so that the 150-point upward drag that follows runs past
    // it and pulls the footer.
    table->setContentOffset(table->maximumOffset() - QPointF(0, 60));
    screen.drag(table, QPoint(180, 400), QPoint(180, 250));
    screen.advance(600);
  }
  QList<qint64> offsetsSent() const {
    QList<qint64> offsets;
    // Requests to other endpoints are skipped and the sending order is kept. A list request
    // without an offset would read as 0 too, since the conversion of a missing value gives 0.
    for (const auto& request : netLayer->sentRequests())
      if (request.urlString.endsWith(QStringLiteral("welfareactivitylist")))
        offsets << request.httpParams.value(QStringLiteral("offset")).toLongLong();
    return offsets;
  }
  int overlay() const { return welfare->preloadViewController()->type(); }
  int rows() const { return welfare->tableView()->numberOfRowsInSection(0); }
  bool footerShown() const { return !welfare->binder()->loadMoreFooter()->isHidden(); }
  QStringList toasts() {
    return shownToasts(&screen.window());
  }
  // The first visible row's index whose cell is of type Cell.
  template <class Cell>
  int firstRowOf() const {
    for (const IndexPath& path : welfare->tableView()->indexPathsForVisibleRows())
      if (qobject_cast<Cell*>(welfare->tableView()->cellForRowAtIndexPath(path))) return path.row;
    // Only visible rows are searched, so -1 means that no such cell is on screen, not that the
    // list has none. Check the result before using it as a row.
    return -1;
  }
  void tapRow(int row) {
    TableViewCell* cell = welfare->tableView()->cellForRowAtIndexPath(IndexPath{0, row});
    // ASSERT_NE returns from this helper only; the calling test is marked failed but runs on, and
    // its next checks then see a screen that was never tapped.
    ASSERT_NE(cell, nullptr);
    screen.tap(cell, QPoint(40, 40));
    screen.advance(600);
  }
  void logInFan() {
    auto user = std::make_shared<LoginNetRespondBean>();
    user->setUserId(QStringLiteral("5a3c9e1d7b2f40c8e6d10001"));
    user->setUserType(UserTypeEnum(2));
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(user);
  }

  ScopedNoBrowser noBrowser;
  ScreenFixture screen;
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  // Members are destroyed in reverse order, so the seams go before the transport and the screen
  // declared above them. Keep them below netLayer.
  ScopedEngineSeams seams;
  // The fixture never deletes these two: the controller is passed to the navigation controller,
  // and that to the window.
  WelfareViewController* welfare = nullptr;
  NavigationController* navigation = nullptr;
  // Entries handed out since the last reset, which is also the number in the next entry's id.
  int answered = 0;
};

TEST_F(WelfareTab, NothingIsAskedForUntilTheTabIsSelected) {
  EXPECT_TRUE(offsetsSent().isEmpty());
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(welfare->binder()->refreshHeader(), nullptr) << "no pull-to-refresh";
  EXPECT_TRUE(welfare->isRootViewController());

  // A screen whose view is not loaded yet has nothing to refresh.
  WelfareViewController unloaded;
  // Both taps must get by without a table view, since this controller's view was never asked for.
  // The advance afterwards gives delayed work a chance to send something before the check.
  unloaded.singleTapAction();
  unloaded.doubleTapAction();
  screen.advance(100);
  EXPECT_TRUE(offsetsSent().isEmpty());

  select();
  // Exactly one request, from the start of the list, shows that one tap loads one page.
  EXPECT_EQ(offsetsSent(), QList<qint64>{0});
  EXPECT_EQ(overlay(), PreloadTypeEnumLoading);
  answer(20, false);
  EXPECT_EQ(overlay(), PreloadTypeEnumContent);
  EXPECT_EQ(rows(), 20);
  EXPECT_TRUE(footerShown());
}

TEST_F(WelfareTab, PagesOverlayAndFooterFollowTheAnswers) {
  select();
  // An empty page is a success with its own overlay, distinct from the retry view that a failure
  // brings.
  answer(0, true);
  EXPECT_EQ(overlay(), PreloadTypeEnumEmpty);
  EXPECT_FALSE(footerShown());

  select();
  answer(20, false);
  loadMore();
  // The two zeros are the two selections; the 20 is the footer's request, which continues after
  // the 20 rows already held.
  EXPECT_EQ(offsetsSent(), (QList<qint64>{0, 0, 20}));
  answer(20, false);
  EXPECT_EQ(rows(), 40);
  loadMore();
  fail();
  EXPECT_EQ(overlay(), PreloadTypeEnumReload) << "the retry view lies over the rows";
  // The failure of a further page must not cost the fan the 40 rows already loaded, although the
  // retry view covers them.
  EXPECT_EQ(welfare->viewModel()->welfareList().size(), 40);
  EXPECT_EQ(toasts(), QStringList{QStringLiteral("福利列表暂时不可用")});

  // Retry refreshes from the first page; the last page hides the footer, a later refresh that is not
  // the last shows it again.
  screen.advance(2500);  // the toast has gone
  Button* retry = welfare->preloadViewController()->reloadButton();
  ASSERT_TRUE(retry->isVisible());
  screen.tap(retry, retry->rect().center());
  screen.advance(50);
  EXPECT_EQ(overlay(), PreloadTypeEnumLoading);
  EXPECT_EQ(offsetsSent().last(), 0);
  // 40 entries have been handed out by now; without this reset the refreshed first page would
  // start at w40.
  answered = 0;
  answer(5, true);
  EXPECT_EQ(rows(), 5);
  EXPECT_FALSE(footerShown());
  select();
  answered = 0;
  answer(20, false);
  EXPECT_TRUE(footerShown());
}

TEST_F(WelfareTab, SelectingTheTabAgainEmptiesTheListAtOnceAndGoesToTheTop) {
  select();
  answer(20, false);
  welfare->tableView()->setContentOffset(QPointF(0, 600));
  select();
  // Checked before any answer is given, so it is the selection itself that empties the list, not
  // the arrival of the new page.
  EXPECT_TRUE(welfare->viewModel()->welfareList().isEmpty());
  EXPECT_EQ(welfare->tableView()->contentOffset(), QPointF(0, 0));
  EXPECT_EQ(overlay(), PreloadTypeEnumLoading);
  // Rows the table still asks for before the answer reloads it: plain and 10 points high.
  // Asked for here, not by the table: the cell is the test's.
  std::unique_ptr<TableViewCell> cell(welfare->tableViewCellForRowAtIndexPath(welfare->tableView(), IndexPath{0, 3}));
  // A request for row 3 of an empty list must yield a cell instead of reading past the end of the
  // list.
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(qobject_cast<DistributeWelfareTableViewCell*>(cell.get()), nullptr);
  EXPECT_EQ(qobject_cast<ExchangeWelfareTableViewCell*>(cell.get()), nullptr);
  EXPECT_EQ(welfare->tableViewHeightForRowAtIndexPath(welfare->tableView(), IndexPath{0, 3}),
            WelfareViewController::kEmptyListRowHeight);
  answered = 0;
  answer(3, true);
  EXPECT_EQ(rows(), 3);

  // A tab selection while a page loads shows the spinner and starts nothing more.
  select();
  // Three list requests have been sent by now, the last one still unanswered. The next selection
  // must leave the count at three.
  const int sent = int(offsetsSent().size());
  select();
  EXPECT_EQ(offsetsSent().size(), sent);
  EXPECT_EQ(overlay(), PreloadTypeEnumLoading);
}

TEST_F(WelfareTab, DoubleTapSelectsTheFirstRowWithoutOpeningIt) {
  // With no rows there is no first row to select, so the double tap has to check for that before
  // it selects.
  welfare->doubleTapAction();
  EXPECT_FALSE(welfare->tableView()->indexPathForSelectedRow().has_value()) << "no rows, nothing selected";
  select();
  answer(20, true);
  // Scrolled well down first, so that the later check for offset 0 proves that the double tap
  // moved the table.
  welfare->tableView()->setContentOffset(QPointF(0, 900));
  welfare->doubleTapAction();
  screen.advance(600);
  // The selected path is an optional; this assertion has to stay ahead of the dereference below.
  ASSERT_TRUE(welfare->tableView()->indexPathForSelectedRow().has_value());
  EXPECT_EQ(welfare->tableView()->indexPathForSelectedRow()->row, 0);
  EXPECT_EQ(welfare->tableView()->contentOffset().y(), 0);
  EXPECT_EQ(navigation->viewControllers().size(), 1) << "nothing opens";
}

TEST_F(WelfareTab, EachRowKindHasItsCellAndOnlyGiveawaysOpenTheDetail) {
  select();
  answer(6, true);
  const auto& list = welfare->viewModel()->welfareList();
  for (int row = 0; row < int(list.size()); ++row) {
    TableViewCell* cell = welfare->tableView()->cellForRowAtIndexPath(IndexPath{0, row});
    // The table gives no cell for a row outside the visible area, so such rows are passed over.
    if (!cell) continue;
    const auto& item = list.at(row);
    // The type is asked before isEnd. In this page no exchange is ended, so the order does not
    // affect the result here.
    if (item->type() == WelfareActivityTypeEnumExchange) {
      auto* exchange = qobject_cast<ExchangeWelfareTableViewCell*>(cell);
      ASSERT_NE(exchange, nullptr) << row;
      // Compares pointers, so a copy with equal values would fail.
      EXPECT_EQ(exchange->viewModel(), item->welfareActivity()) << "the exchange row shows the activity itself";
    } else if (item->isEnd()) {
      ASSERT_NE(qobject_cast<EndOfTheWelfareTableViewCell*>(cell), nullptr) << row;
    } else {
      ASSERT_NE(qobject_cast<DistributeWelfareTableViewCell*>(cell), nullptr) << row;
    }
  }

  const int exchangeRow = firstRowOf<ExchangeWelfareTableViewCell>();
  ASSERT_GE(exchangeRow, 0);
  tapRow(exchangeRow);
  EXPECT_EQ(navigation->viewControllers().size(), 1) << "an exchange row opens nothing";

  // An ended giveaway is tapped here, which shows that a giveaway still opens its detail after it
  // has ended.
  const int endedRow = firstRowOf<EndOfTheWelfareTableViewCell>();
  ASSERT_GE(endedRow, 0);
  tapRow(endedRow);
  ASSERT_EQ(navigation->viewControllers().size(), 2);
  auto* detail = qobject_cast<WelfareDetailViewController*>(navigation->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->welfareID(), list.at(endedRow)->welfareID());
  EXPECT_FALSE(welfare->tableView()->indexPathForSelectedRow().has_value()) << "the row is deselected";
}

TEST_F(WelfareTab, TheDetailsRowTakesItsPlaceOnlyWhereTheRowStillExists) {
  select();
  answer(6, true);
  // A copy is a separate object, so the pointer comparison below can tell a replaced row from one
  // that merely has the same values.
  auto back = std::make_shared<WelfareViewModel>(*welfare->viewModel()->welfareList().at(0));
  back->setCurrentPeopleNumber(9);
  back->setState(WelfareStateEnumAwaitingDraw);
  welfare->welfareDetailDidGoBack(0, back);
  screen.advance(100);
  EXPECT_EQ(welfare->viewModel()->welfareList().at(0), back);
  // The cell is fetched after the reload. Row w0 has 10 places and the copy counts 9 people, hence
  // the 1 left that is expected below.
  auto* cell = qobject_cast<DistributeWelfareTableViewCell*>(welfare->tableView()->cellForRowAtIndexPath(IndexPath{0, 0}));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->participantLabel()->text(), QStringLiteral("待开奖")) << "the table was reloaded";
  EXPECT_EQ(cell->surplusPeopleLable()->text(), "1");

  // The list was refreshed meanwhile and is shorter: nothing is replaced, nothing breaks.
  select();
  answered = 0;
  answer(2, true);
  // The list now has rows 0 and 1, so 5 lies past the end and -1 before the start. Both must be
  // ignored, as a detail can outlive the list it was opened from.
  welfare->welfareDetailDidGoBack(5, back);
  welfare->welfareDetailDidGoBack(-1, back);
  EXPECT_EQ(welfare->viewModel()->welfareList().size(), 2);
  EXPECT_NE(welfare->viewModel()->welfareList().at(0), back);
}

// SetUp logs nobody in, so the button leads to the login guide in place of the exchange popup.
TEST_F(WelfareTab, ExchangeButtonAsksForALoginFirst) {
  select();
  answer(6, true);
  const int exchangeRow = firstRowOf<ExchangeWelfareTableViewCell>();
  ASSERT_GE(exchangeRow, 0);
  auto* cell = qobject_cast<ExchangeWelfareTableViewCell*>(welfare->tableView()->cellForRowAtIndexPath(IndexPath{0, exchangeRow}));
  ASSERT_NE(cell, nullptr);
  screen.tap(cell->participationButton(), cell->participationButton()->rect().center());
  screen.advance(1000);
  EXPECT_NE(qobject_cast<LoginGuideViewController*>(screen.window().topMostViewController()), nullptr);
}

TEST_F(WelfareTab, ListWithEveryCellKindLooksRight) {
  select();
  answer(6, true);
  screen.advance(1000);
  const QString path = screen.saveScreenshot(QStringLiteral("welfare-tab-list"));
  const QImage shot(path);
  // Without an image the colour check below would report a wrong colour, hiding that the
  // screenshot itself is missing.
  ASSERT_FALSE(shot.isNull());
  const int exchangeRow = firstRowOf<ExchangeWelfareTableViewCell>();
  auto* exchange = qobject_cast<ExchangeWelfareTableViewCell*>(welfare->tableView()->cellForRowAtIndexPath(IndexPath{0, exchangeRow}));
  ASSERT_NE(exchange, nullptr);
  Button* button = exchange->participationButton();
  // The position is in window points while the picture has two pixels to a point: a centre at
  // (300, 200) is sampled at pixel (552, 400), 24 points to its left.
  const QPoint centre = button->mapTo(&screen.window(), button->rect().center());
  // Device scale 2; left of the title, inside the rounded ends.
  EXPECT_EQ(shot.pixelColor(QPoint((centre.x() - 24) * 2, centre.y() * 2)).name(), QStringLiteral("#44b8ff"))
      << "the exchange button is blue";
}

// ---- the cells, standing alone ----

std::shared_ptr<WelfareViewModel> welfareTabRow(qint64 total, qint64 current, int state) {
  // isEnd is not set, so the badge that the giveaway cell shows for this row comes from its state
  // alone.
  auto row = std::make_shared<WelfareViewModel>();
  row->setTitle(QStringLiteral("抽奖福利"));
  row->setPeopleTotalNumber(total);
  row->setCurrentPeopleNumber(current);
  row->setState(WelfareStateEnum(state));
  row->setType(WelfareActivityTypeEnumGiveaway);
  return row;
}

// States 1 and 2 share the grey but not the text, while 4 and 5 share both. The Chinese texts must
// be read as UTF-8; the colour codes are plain ASCII.
TEST(WelfareCells, GiveawayBadgeFollowsTheState) {
  const struct {
    int state;
    const char* text;
    const char* background;
  } cases[] = {
      {1, "已结束", "#8D8D8D"}, {2, "待开奖", "#8D8D8D"}, {3, "已参与", "#FECD4C"},
      {4, "点击参与", "#44B8FF"}, {5, "点击参与", "#44B8FF"},
  };
  for (const auto& c : cases) {
    DistributeWelfareTableViewCell cell;
    cell.setViewModel(welfareTabRow(10, 3, c.state));
    EXPECT_EQ(cell.participantLabel()->text(), QString::fromUtf8(c.text)) << c.state;
    EXPECT_EQ(View::backgroundColor(cell.participantLabel()), HexConvert::colorFromHexString(QString::fromLatin1(c.background)))
        << c.state;
  }
  // A state without a badge leaves the badge as it was.
  for (int unknown : {0, 6, -1}) {
    DistributeWelfareTableViewCell cell;
    // State 3 gives the badge a known text first. On a fresh cell one could not tell a badge left
    // alone from one that was overwritten.
    cell.setViewModel(welfareTabRow(10, 3, 3));
    cell.setViewModel(welfareTabRow(10, 3, unknown));
    EXPECT_EQ(cell.participantLabel()->text(), QStringLiteral("已参与")) << unknown;
  }
}

TEST(WelfareCells, GiveawayBarIsClampedAndNeverNaN) {
  // The full length of the bar, reached at ratio 1. On a screen 360 points wide it is 224, so 3 of
  // 10 gives a layer 67 wide (67.2 rounded) and a left constant of 156.8.
  const qreal track = DeviceProfile::current().screenWidth() - 136;
  // The ratio is clamped to 0 to 1 but the surplus is a plain difference: 15 of 10 fills the bar
  // and shows -5. A total of -1 has no special meaning in this cell, so 3 people give -1 - 3 = -4.
  const struct {
    const char* name;
    qint64 total;
    qint64 current;
    float ratio;
    const char* surplus;
  } cases[] = {
      {"3 of 10", 10, 3, 0.3f, "7"},
      {"none taken", 10, 0, 0.0f, "10"},
      {"all taken", 10, 10, 1.0f, "0"},
      {"more than all", 10, 15, 1.0f, "-5"},
      {"no places", 0, 0, 0.0f, "0"},
      {"no places but people", 0, 4, 0.0f, "-4"},
      {"negative total", -1, 3, 0.0f, "-4"},
      {"negative count", 10, -2, 0.0f, "12"},
  };
  for (const auto& c : cases) {
    // The count goes first, the total second. A total of 0 has to be caught before dividing, since
    // 0/0 is NaN and 4/0 infinite; both cases expect an empty bar.
    const float ratio = DistributeWelfareTableViewCell::progressRatio(c.current, c.total);
    EXPECT_FALSE(std::isnan(ratio)) << c.name;
    EXPECT_FLOAT_EQ(ratio, c.ratio) << c.name;
    DistributeWelfareTableViewCell cell;
    cell.setViewModel(welfareTabRow(c.total, c.current, 4));
    EXPECT_EQ(cell.gradientLayer()->width(), qRound(track * c.ratio)) << c.name;
    // The constant runs opposite to the ratio, from the whole track when the bar is empty to 0
    // when it is full. The tolerance absorbs the float ratio's rounding.
    EXPECT_NEAR(cell.m_viewToLeftEdgeLayout()->constant(), (1 - c.ratio) * track, 0.01) << c.name;
    EXPECT_GE(cell.gradientLayer()->width(), 0) << c.name;
    EXPECT_EQ(cell.surplusPeopleLable()->text(), QString::fromLatin1(c.surplus)) << c.name;
    EXPECT_EQ(cell.totalPeopleLable()->text(), QStringLiteral("仅限%1人参与").arg(c.total)) << c.name;
  }
}

TEST(WelfareCells, NullRowChangesNothingAndEndedRowShowsItsTitle) {
  DistributeWelfareTableViewCell running;
  running.setViewModel(welfareTabRow(10, 3, 4));
  // A null row keeps the texts of the row before it; it does not blank the cell.
  running.setViewModel(nullptr);
  EXPECT_EQ(running.titleLable()->text(), QStringLiteral("抽奖福利"));
  EndOfTheWelfareTableViewCell ended;
  ended.setViewModel(welfareTabRow(10, 10, 1));
  EXPECT_EQ(ended.titleLable()->text(), QStringLiteral("抽奖福利"));
}

TEST(WelfareCells, ExchangeShowsWhatIsLeftAndHandsOverItsActivity) {
  const struct {
    qint64 total;
    qint64 current;
    const char* surplus;
  } cases[] = {{-1, 40, "无限"}, {10, 4, "6"}, {10, 10, "0"}, {30, 29, "1"}};
  for (const auto& c : cases) {
    auto activity = std::make_shared<WelfareActivity>();
    activity->setTitle(QStringLiteral("兑换福利"));
    activity->setPeopleTotalNumber(c.total);
    activity->setCurrentPeopleNumber(c.current);
    activity->setLimitation(QStringLiteral("每个 5 金币"));
    ExchangeWelfareTableViewCell cell;
    cell.setViewModel(activity);
    EXPECT_EQ(cell.surplusLable()->text(), QString::fromUtf8(c.surplus)) << c.total;
    EXPECT_EQ(cell.conditionLabel()->text(), QStringLiteral("兑换条件: 每个 5 金币"));
    std::shared_ptr<WelfareActivity> handed;
    // Pressed once before a block is set, so the cell must check for one before calling it.
    cell.participationButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(handed, nullptr) << "no block, nothing runs";
    cell.setExchangeActionBlock([&](const std::shared_ptr<WelfareActivity>& a) { handed = a; });
    cell.participationButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    // The block receives the very activity given to setViewModel, compared by pointer.
    EXPECT_EQ(handed, activity);
  }
}

}  // namespace
