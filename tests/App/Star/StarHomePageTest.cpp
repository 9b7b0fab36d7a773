// The star's home page over scripted answers: the givers' places through answers of 0, 3, 8 and 10
// givers and then fewer, the bar's alpha as the page scrolls, the pull that stretches the picture
// and reloads, the greeting on the first visit only, the video and give-flowers refusals, and the
// star's replies and deletions landing on the entry they were sent for. Pictures of the page go to
// the test artefacts folder.

#include "support/TestUsers/TestUser.h"
#include "support/FakeAudioStream/FakeAudioStreamFactory.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScopedUserDefaults/ScopedUserDefaults.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include "App/Detail/CommentsInputViewController.h"
#include "App/Media/PlayerController.h"
#include "App/Message/MessageBoardHeadTableViewCell.h"
#include "App/Message/MessageBoardTableViewCell.h"
#include "App/Message/MessageBoardViewController.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Star/StarViewController.h"
#include "App/Welfare/FlowersListViewController.h"
#include "App/Welfare/PresentFlowersViewController.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/GuestBook.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Storage/FirstMarkManage.h"
#include "CoreLib/ViewModels/StarViewModel.h"
#include "Platform/Runtime/Singleton.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Awesome.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/FakeImageLoader.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NMJSTextView.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTextEdit>

namespace {

// One id serves as the page's star, as the account behind kStarPageStar and as the user in the
// scripted answer. Opening the page with that account therefore makes the viewer the star herself.
const QString kStarPageStarId = AppLayerConstant::STAR_ID_OF_MXY();

const auto kStarPageStar = testUser(kStarPageStarId, QStringLiteral("穆星遥"), 3);
// An ordinary account, which also signs the scripted board entries. That is why the reply panel is
// expected to say "回复 星光:".
const auto kStarPageFan = testUser(QStringLiteral("5a3c9e1d7b2f40c8e6d10001"), QStringLiteral("星光"), 3);

// The round fills %1 and the place %2, both counted from 0: giverIcon(0, 2) gives giver2-0.png.
// The scripted answer and the expectations both build their addresses here, so the two cannot
// drift apart.
QString giverIcon(int place, int round) { return QStringLiteral("http://pictures.test/giver%1-%2.png").arg(round).arg(place); }

// The knobs of one scripted answer. Tests name just the fields they care about; designated
// initialisers must follow the order of declaration, so a moved field breaks calls that set
// several.
struct HomeAnswer {
  int givers = 3;
  int round = 0;  // tells the givers' pictures of one answer from another's
  qint64 historyTotal = 5210;
  int entries = 3;
  bool online = true;
  QString video = QString();
};

// The home page: `givers` givers with 100 - place flowers each, `entries` board entries of which
// the third is answered by the star.
QByteArray homeAnswer(const HomeAnswer& a) {
  QJsonArray top;
  // Place i holds 100 - i flowers, so the counts fall from 100 and no two places share one. A
  // giver drawn in the wrong place shows up as a wrong number.
  for (int i = 0; i < a.givers; ++i)
    top.append(QJsonObject{{"giverIcon", giverIcon(i, a.round)}, {"flowerNumberThisWeek", 100 - i}});
  QJsonArray board;
  for (int i = 0; i < a.entries; ++i) {
    // An answer with fewer than three entries holds no reply at all, so tests that need an
    // answered entry must ask for three or more.
    const bool answered = i == 2;
    // Entries run from newest to oldest, each an hour (3600000 ms) older than the one before. The
    // ids gb0, gb1, gb2 follow the row numbers, which lets a test tell from a request which row it
    // was sent for.
    board.append(QJsonObject{{"id", QStringLiteral("gb%1").arg(i)},
                             {"time", 1765501200000 - qint64(i) * 3600000},
                             {"content", QStringLiteral("留言 %1：星遥加油！").arg(i + 1)},
                             {"publisher", QJsonObject{{"id", kStarPageFan->userId()}, {"nickname", "星光"}, {"level", 3}}},
                             {"landlordReply", answered ? QStringLiteral("谢谢你的支持～") : QString()},
                             {"isMxyVisit", answered}});
  }
  const QJsonObject star{{"id", kStarPageStarId},
                         {"nickname", "穆星遥"},
                         {"userIcon", "http://pictures.test/star.png"},
                         {"sendWord", "谢谢澜星们一直的陪伴，我们舞台上见！"},
                         {"video", a.video},
                         {"isOnline", a.online}};
  // The week's giver total equals the length of the list, so an answer never announces more givers
  // than it lists.
  const QJsonObject flowers{{"historyTotal", a.historyTotal}, {"giverTotalThisWeek", a.givers}, {"giverTopListThisWeek", top}};
  return QJsonDocument(QJsonObject{{"status", 1},
                                   {"msg", ""},
                                   {"data", QJsonObject{{"userInfo", star}, {"flowerListThisWeek", flowers}, {"messageBoard", board}}}})
      .toJson(QJsonDocument::Compact);
}

const QByteArray kStarPageDone = R"({"status":1,"msg":"","data":{}})";
// A status of 0 marks the refusal, and its msg is the text the page is expected to show as a
// toast.
const QByteArray kStarPageRefused = R"({"status":0,"msg":"回复失败"})";

// Opens the page in a window under a clock the test moves by hand. A request stays pending until
// answer() is called, so a test can check the state before the answer, during it and after it. The
// usual order is open(), answer(), then actions and checks.
class StarHomePage : public testing::Test {
 protected:
  StarHomePage() {
    // The members are built before this body runs, so the star id goes into the fresh LoginManager
    // held by the fixture.
    LoginManager::sharedInstance().initWithStarId(kStarPageStarId);
    ImageLoaderRegistry::setDefault(loader);
    MainStoryboard::registerScreens();
  }
  ~StarHomePage() override {
    // The input panel is presented separately from the page, so it is dismissed while the page
    // still exists. The null check matters because tests that empty the window themselves set page
    // to null.
    if (page && page->commentsInputViewController()->presentingViewController())
      page->commentsInputViewController()->dismiss();
    PlayerController::sharedInstance().stop();
    screen.window().setRootViewController(nullptr);
    // Work queued by the teardown runs here, while the image loader and the fixture's members are
    // still in place. Moving this after the loader is reset would let late work run without them.
    screen.clock().runPending();
    ImageLoaderRegistry::setDefault(nullptr);
  }

  // The viewer and the greeting mark are set before the page is built, because the page acts on
  // them as it opens. greetingHeard defaults to true so that tests about other things do not start
  // the sound. On return the first home page request has been sent and is unanswered.
  void open(const std::shared_ptr<LoginNetRespondBean>& viewer, bool greetingHeard = true) {
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(viewer);
    FirstMarkManage::sharedInstance().setNotFirstEnterStarHomepageActivity(greetingHeard);
    // The list cache's side effects: a home page answer sets the star's online state.
    seams.useTransport(netLayer).useListCache();
    page = new StarViewController;
    navigation = new NavigationController(page);
    screen.window().setRootViewController(navigation);
    screen.advance(500);
  }
  void answer(const QByteArray& body) {
    netLayer->answerPending(ScriptedNetLayer::body(body));
    screen.advance(500);
  }
  // The slash in front of the operation matters: without it "guestbookreply" would also match
  // requests to "deleteguestbookreply". The count covers the whole test and is not reset by a
  // second open().
  int sentTo(const QString& operation) const {
    int count = 0;
    for (const auto& request : netLayer->sentRequests()) count += request.urlString.endsWith(QLatin1Char('/') + operation);
    return count;
  }
  // Later matches overwrite earlier ones, so the newest request wins. With no match the map is
  // empty and value() yields an invalid QVariant, which reads as an empty string.
  QVariantMap lastSentTo(const QString& operation) const {
    QVariantMap params;
    for (const auto& request : netLayer->sentRequests())
      if (request.urlString.endsWith(QLatin1Char('/') + operation)) params = request.httpParams;
    return params;
  }
  // Scrolls first so that the table has a cell for the row. The cast yields null when there is no
  // cell or it is of another kind, so callers assert the result before using it.
  MessageBoardTableViewCell* rowInSight(int row) {
    page->tableView()->scrollToRowAtIndexPath({0, row}, TableViewScrollPositionTop, false);
    screen.advance(50);
    return qobject_cast<MessageBoardTableViewCell*>(page->tableView()->cellForRowAtIndexPath({0, row}));
  }
  // A negative y is a pull beyond the top; a positive one scrolls the header away.
  void scrollTo(qreal y) {
    page->tableView()->setContentOffset(QPointF(0, y));
    screen.advance(20);
  }
  QStringList toasts() {
    return shownToasts(&screen.window());
  }
  // Replaces the panel's text and runs its send command. The command returning true means that it
  // ran, not that a reply went out: a reply refused because another is running passes here too.
  void send(const QString& text) {
    CommentsInputViewController* panel = page->commentsInputViewController();
    // Selects what the editor holds, so the commit below replaces a restored draft instead of
    // adding to it.
    QTest::keyClick(panel->textView()->editor(), Qt::Key_A, Qt::ControlModifier);
    // Chinese text reaches an editor through the input method, so it is delivered as a commit
    // event and not as key presses.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(panel->textView()->editor(), &commit);
    screen.advance(50);
    // A failed ASSERT leaves just this helper; the calling test carries on with its next line.
    ASSERT_TRUE(panel->sendCommand().execute(0));
    screen.advance(50);
  }

  ScopedUserDefaults defaults;
  ScopedFreshSingleton<FirstMarkManage> marks;
  ScopedFreshSingleton<LoginManager> session;
  ScopedFreshSingleton<CacheManageSingleton> caches;
  ScopedFreshSingleton<HeartbeatManage> heartbeat;
  FakeAudioStreamFactory streams;
  std::shared_ptr<FakeImageLoader> loader = std::make_shared<FakeImageLoader>();
  ScreenFixture screen;
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams seams;
  // Plain pointers that do not keep the screens alive. After the window's root is cleared they
  // must not be followed, so a test that clears it resets page for the destructor's sake.
  StarViewController* page = nullptr;
  NavigationController* navigation = nullptr;
};

TEST_F(StarHomePage, LoadsTheStarsPageAndFillsTheHeader) {
  open(kStarPageFan);
  ASSERT_EQ(sentTo(QStringLiteral("starhomepagedetail")), 1);
  EXPECT_EQ(lastSentTo(QStringLiteral("starhomepagedetail")).value("starId").toString(), kStarPageStarId);
  EXPECT_EQ(page->preloadViewController()->type(), PreloadTypeEnumLoading);
  answer(homeAnswer({}));
  EXPECT_EQ(page->preloadViewController()->type(), PreloadTypeEnumContent);
  EXPECT_EQ(page->nicknameLabel()->text(), "穆星遥");
  EXPECT_EQ(page->userInfomationLable()->text(), "谢谢澜星们一直的陪伴，我们舞台上见！");
  EXPECT_EQ(page->avatarImageView()->imageURL(), QUrl("http://pictures.test/star.png"));
  EXPECT_EQ(page->flowersLabel()->text(), "已收到5210朵");
  EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 3);
  ASSERT_TRUE(page->messageBoardHeadTableViewCell());
  // The line under the head row separates it from the entries; the answer without entries below
  // expects it gone.
  EXPECT_TRUE(page->messageBoardHeadTableViewCell()->showBottomLine());
  EXPECT_EQ(page->onLineStatusBarButton()->title(), "在线中");
  screen.saveScreenshot(QStringLiteral("StarHome_top"));

  // An answer with the star offline turns the bar item at once, before any heartbeat.
  page->viewModel()->requestStarCommand().execute(0);
  answer(homeAnswer({.entries = 0, .online = false}));
  EXPECT_EQ(page->onLineStatusBarButton()->title(), "离线中");
  // With no entries the head row itself stays, and only its line goes.
  EXPECT_FALSE(page->messageBoardHeadTableViewCell()->showBottomLine());

  // A failure shows the retry overlay and keeps the header; retrying loads again.
  page->viewModel()->requestStarCommand().execute(0);
  answer(R"({"status":0,"msg":"服务器繁忙"})");
  EXPECT_EQ(page->preloadViewController()->type(), PreloadTypeEnumReload);
  // The overlay is the whole report of a failed load; a toast as well would say it twice.
  EXPECT_TRUE(toasts().isEmpty());
  EXPECT_EQ(page->nicknameLabel()->text(), "穆星遥");
  Button* retry = page->preloadViewController()->reloadButton();
  screen.tap(retry, retry->rect().center());
  EXPECT_EQ(page->preloadViewController()->type(), PreloadTypeEnumLoading);
  // Four requests: the one on opening, the two run by hand, and the retry.
  EXPECT_EQ(sentTo(QStringLiteral("starhomepagedetail")), 4);
}

TEST_F(StarHomePage, GiverPlacesFollowEveryAnswerAndEmptyPlacesShowNobody) {
  open(kStarPageFan);
  // The sizes grow and then shrink. Growing to 8 crosses the point where the ranking button
  // appears; 7 and 2 after 10 prove that the button hides again and that places filled earlier are
  // emptied.
  const struct {
    int givers;
    bool moreShown;
  } answers[] = {{0, false}, {3, false}, {8, true}, {10, true}, {7, false}, {2, false}};
  int round = 0;
  for (const auto& a : answers) {
    // The first round answers the request that opening the page has already sent; later rounds
    // have to ask again.
    if (round > 0) page->viewModel()->requestStarCommand().execute(0);
    // The round changes the picture addresses, so a picture left over from the previous answer
    // cannot pass for a new one.
    answer(homeAnswer({.givers = a.givers, .round = round}));
    for (int place = 0; place < StarViewController::kGiverPlaces; ++place) {
      const bool filled = place < a.givers;
      // With 2 givers, place 0 shows 100, place 1 shows 99, and the later places must have an
      // empty address and no number.
      EXPECT_EQ(page->rankImageView(place)->imageURL(), filled ? QUrl(giverIcon(place, round)) : QUrl())
          << a.givers << " givers, place " << place + 1;
      EXPECT_EQ(page->totalNumberOfFlowersRanked(place)->text(), filled ? QString::number(100 - place) : QString())
          << a.givers << " givers, place " << place + 1;
    }
    EXPECT_EQ(!page->moreRankingButton()->isHidden(), a.moreShown) << a.givers << " givers";
    ++round;
  }
}

TEST_F(StarHomePage, TheBarFadesInBetween50And114PointsOnceLoaded) {
  open(kStarPageFan);
  // While the first request loads the bar stays opaque within the first 50 points.
  scrollTo(30);
  EXPECT_EQ(page->navigationBarAlpha(), 1);
  answer(homeAnswer({.entries = 12}));
  EXPECT_EQ(page->navigationBarAlpha(), 0) << "clear after an answer";
  // Between the two ends the alpha is (y - 50) / 64: 82 gives 32 / 64 = 0.5 and 98 gives 48 / 64 =
  // 0.75. Outside them it is held at 0 or 1. The offsets jump back and forth to show that alpha
  // depends on the position alone, not on the direction of scrolling.
  const struct {
    qreal y, alpha;
  } cases[] = {{50, 0}, {82, 0.5}, {114, 1}, {200, 1}, {20, 0}, {98, 0.75}};
  for (const auto& c : cases) {
    scrollTo(c.y);
    EXPECT_DOUBLE_EQ(page->navigationBarAlpha(), c.alpha) << "at " << c.y;
  }
  scrollTo(82);
  screen.saveScreenshot(QStringLiteral("StarHome_scrolled"));
}

// The page tints the stack's bar only while it shows: an answer that lands after it began to leave
// (popped, or another screen pushed above it) leaves the bar as the screen on top has it, and the
// page tints it again as it comes back.
TEST_F(StarHomePage, AnAnswerThatLandsWhileThePageIsNotShownLeavesTheBarAlone) {
  // The moments cover both sides of the transition: 0 answers as it starts, 150 while it runs, and
  // 1000 once the pushed screen has settled.
  const struct {
    const char* name;
    bool pushAbove;      // else the page is popped
    qint64 answerAfter;  // after the transition began
  } cases[] = {
      {"popped, the answer half way out", false, 150},
      {"popped, the answer as it begins to leave", false, 0},
      {"a screen pushed above, the answer half way", true, 150},
      {"a screen pushed above, the answer once it shows", true, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(kStarPageFan);
    FirstMarkManage::sharedInstance().setNotFirstEnterStarHomepageActivity(true);
    seams.useTransport(netLayer).useListCache();
    // open() makes the page the root, which cannot be popped, so this test builds its own stack
    // with a plain screen underneath.
    auto* below = new ViewController;
    navigation = new NavigationController(below);
    screen.window().setRootViewController(navigation);
    screen.advance(500);
    page = new StarViewController;
    navigation->pushViewController(page, true);
    screen.advance(500);
    NavigationBar* bar = navigation->navigationBar();
    // Shows that there is a tint to lose; without this the later checks for its absence could pass
    // on a page that never tinted the bar.
    ASSERT_TRUE(Awesome::overlay(bar)) << "the page tints the bar while it loads";

    if (c.pushAbove)
      navigation->pushViewController(new ViewController, true);
    else
      navigation->popViewControllerAnimated(true);
    screen.advance(c.answerAfter);
    netLayer->answerPending(ScriptedNetLayer::body(homeAnswer({})));
    // Long enough for a transition still under way to end, so the checks see the bar in its final
    // state.
    screen.advance(1000);
    EXPECT_FALSE(Awesome::overlay(bar)) << "the page's tint stays on the bar of the screen on top";
    EXPECT_TRUE(bar->backgroundImage().isNull());

    // The page is read again only after a push, where the stack still holds it. After a pop it may
    // be gone.
    if (c.pushAbove) {
      navigation->popViewControllerAnimated(true);
      screen.advance(1000);
      ASSERT_TRUE(Awesome::overlay(bar)) << "back on the page, the bar is tinted again";
      // The answer arrived while the page was covered, yet its effect on the alpha was kept and is
      // applied on return.
      EXPECT_EQ(page->navigationBarAlpha(), 0) << "clear, as the answer left it";
    }
    screen.window().setRootViewController(nullptr);
    screen.advance(0);
    // The page went with the window's root, and the fixture's destructor follows this pointer if
    // it is set.
    page = nullptr;
  }
}

TEST_F(StarHomePage, PullingStretchesThePictureAndFrom100PointsReloadsOnce) {
  open(kStarPageFan);
  answer(homeAnswer({}));
  const qreal width = page->view()->width();
  scrollTo(-50);
  const QRect picture = page->infoImageView()->geometry();
  // The picture is 544 high at rest, and a pull of 50 adds 50, making 594. The width grows by the
  // same ratio, 594 / 544, so the picture keeps its proportions; the tolerance of 1 allows for
  // whole pixels.
  EXPECT_EQ(picture.height(), 594);
  EXPECT_NEAR(picture.width(), width * 594 / 544, 1);
  EXPECT_NEAR(picture.center().x(), width / 2, 1) << "grows about its centre line";
  EXPECT_EQ(picture.top(), 0) << "pinned to the top of what shows";
  EXPECT_EQ(sentTo(QStringLiteral("starhomepagedetail")), 1) << "50 points do not reload";
  EXPECT_FALSE(page->activityIndicator()->isAnimating());

  // Exactly 100 points already counts as a reload, which makes two requests together with the one
  // on opening.
  scrollTo(-100);
  screen.saveScreenshot(QStringLiteral("StarHome_overscrolled"));
  EXPECT_EQ(sentTo(QStringLiteral("starhomepagedetail")), 2);
  EXPECT_TRUE(page->activityIndicator()->isAnimating());
  // Pulling further is still past the threshold, so only the running request holds back another
  // one.
  scrollTo(-130);
  EXPECT_EQ(sentTo(QStringLiteral("starhomepagedetail")), 2) << "no second request while one runs";
  answer(homeAnswer({.historyTotal = 5300}));
  EXPECT_FALSE(page->activityIndicator()->isAnimating());
  EXPECT_EQ(page->flowersLabel()->text(), "已收到5300朵");
  scrollTo(0);
  // Returning to rest must restore the exact size, with nothing left of the stretch.
  EXPECT_EQ(page->infoImageView()->geometry(), QRect(0, 0, int(width), 544));
  scrollTo(40);
  EXPECT_EQ(page->infoImageView()->geometry().top(), -40) << "scrolls with the header";
}

TEST_F(StarHomePage, TheGreetingPlaysOnTheFirstVisitOnlyAndOnATapOfTheGreeting) {
  open(kStarPageFan, /*greetingHeard=*/false);
  ASSERT_EQ(streams.madeCount(), 1);
  EXPECT_EQ(streams.latest()->url(), QUrl(QStringLiteral("qrc:/Sounds/hello_ZPLO.mp3")));
  EXPECT_EQ(PlayerController::sharedInstance().playerId(), "hello_ZPLO");
  // The first visit marks itself as done, which is what keeps later visits silent.
  EXPECT_TRUE(FirstMarkManage::sharedInstance().isNotFirstEnterStarHomepageActivity());

  // Leaving stops it; coming back plays nothing.
  auto* above = new ViewController;
  navigation->pushViewController(above, false);
  screen.advance(100);
  // The sound is stopped by the page being covered; the page itself is still on the stack.
  EXPECT_EQ(PlayerController::sharedInstance().checkUpPlayStatusPlayerId(QStringLiteral("hello_ZPLO")), PlayerStatusEnumStopped);
  navigation->popViewControllerAnimated(false);
  screen.advance(100);
  // The count would be 2 if reappearing replayed the greeting. The home page request is still
  // unanswered here, so the greeting did not wait for the answer.
  EXPECT_EQ(streams.madeCount(), 1);

  answer(homeAnswer({}));
  screen.tap(page->userInfomationLable(), page->userInfomationLable()->rect().center());
  screen.advance(50);
  EXPECT_EQ(streams.madeCount(), 2) << "a tap on the greeting plays it on any visit";
  EXPECT_EQ(PlayerController::sharedInstance().playerId(), "hello_ZPLO");
}

TEST_F(StarHomePage, RefusesAVideoItDoesNotHaveAndFlowersToTheStarHerself) {
  open(kStarPageStar);
  answer(homeAnswer({.video = QString()}));
  screen.tap(page->videoButton(), page->videoButton()->rect().center());
  screen.advance(50);
  EXPECT_EQ(toasts(), QStringList{"没有可以播放的视频"});
  // Lets the first toast go, so that the next check can expect a list with a single text.
  screen.advance(3000);

  screen.tap(page->presentFlowersButton(), page->presentFlowersButton()->rect().center());
  screen.advance(50);
  EXPECT_EQ(toasts(), QStringList{"不能给自己送花"});
  // The refusal comes before the popup, so nothing may be presented.
  EXPECT_EQ(page->presentedViewController(), nullptr);
}

TEST_F(StarHomePage, AFanOpensTheFlowerPopupAndTheBoardFromTheHeaderRow) {
  open(kStarPageFan);
  // Eight is the smallest number of givers that shows the ranking button tapped further down.
  answer(homeAnswer({.givers = 8}));
  screen.tap(page->presentFlowersButton(), page->presentFlowersButton()->rect().center());
  screen.advance(1000);
  auto* popup = qobject_cast<PresentFlowersViewController*>(page->presentedViewController());
  ASSERT_NE(popup, nullptr);
  // The popup has to be gone before the next tap, which is meant for the page underneath.
  popup->dismissHang();
  screen.advance(1000);
  ASSERT_EQ(page->presentedViewController(), nullptr);

  // From eight givers on, the full ranking.
  screen.tap(page->moreRankingButton(), page->moreRankingButton()->rect().center());
  screen.advance(1000);
  EXPECT_NE(qobject_cast<FlowersListViewController*>(navigation->topViewController()), nullptr);
  navigation->popViewControllerAnimated(false);
  screen.advance(500);
  ASSERT_EQ(navigation->topViewController(), page);

  MessageBoardHeadTableViewCell* head = page->messageBoardHeadTableViewCell();
  ASSERT_TRUE(head);
  screen.tap(head->messageButton(), head->messageButton()->rect().center());
  screen.advance(500);
  auto* board = qobject_cast<MessageBoardViewController*>(navigation->topViewController());
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->userInfo());
  // The board must open for the page's star, not for the fan who is looking.
  EXPECT_EQ(board->userInfo()->userId(), kStarPageStarId);
}

TEST_F(StarHomePage, TheStarsRepliesAndDeletionsLandOnTheEntryTheyWereSentFor) {
  open(kStarPageStar);
  answer(homeAnswer({.entries = 4}));
  // A copy of the list that shares its entries with the page, so changes made by an answer are
  // seen through first, second and answered.
  const auto entries = page->viewModel()->messageBoard();
  ASSERT_EQ(entries.size(), 4);
  const auto first = entries.at(0);
  const auto second = entries.at(1);
  const auto answered = entries.at(2);

  // The row's reply button opens the panel with the writer's name.
  auto* row = rowInSight(0);
  ASSERT_TRUE(row);
  screen.tap(row->replyMessageButton(), row->replyMessageButton()->rect().center());
  screen.advance(100);
  EXPECT_EQ(page->commentsInputViewController()->placeholder(), "回复 星光:");
  send(QStringLiteral(" 谢谢你 "));
  EXPECT_EQ(lastSentTo(QStringLiteral("guestbookreply")).value("guestbookId").toString(), first->guestBookId());
  // The spaces around the typed text are trimmed from what is sent.
  EXPECT_EQ(lastSentTo(QStringLiteral("guestbookreply")).value("content").toString(), "谢谢你");
  // Meanwhile the star opens a reply to another entry and closes it unsent.
  page->showCommentViewAndReplyCommentAction(second);
  screen.advance(100);
  page->commentsInputViewController()->dismiss();
  answer(kStarPageDone);
  // The target is fixed when the reply is sent. If it were looked up when the answer lands, the
  // text would go to the second entry, whose panel was opened last.
  EXPECT_EQ(first->landlordReply(), "谢谢你");
  EXPECT_EQ(second->landlordReply(), "");

  // A failed reply is the draft of its own entry, as typed.
  page->showCommentViewAndReplyCommentAction(second);
  screen.advance(100);
  send(QStringLiteral("收到 "));
  page->showCommentViewAndReplyCommentAction(entries.at(3));
  screen.advance(100);
  page->commentsInputViewController()->dismiss();
  answer(kStarPageRefused);
  EXPECT_EQ(toasts(), QStringList{"回复失败"});
  EXPECT_EQ(second->landlordReply(), "");
  // The draft keeps the trailing space that a sent reply loses, and is filed under the entry it
  // was written for, not under the one whose panel was opened afterwards.
  EXPECT_EQ(CacheManageSingleton::sharedInstance().unSubmitCommentByPostsId(second->guestBookId()), "收到 ");
  EXPECT_EQ(CacheManageSingleton::sharedInstance().unSubmitCommentByPostsId(entries.at(3)->guestBookId()), "");

  // The deletion lands on its entry although another reply was begun since.
  ASSERT_FALSE(answered->landlordReply().isEmpty());
  // Called directly, this deletes without a question; the long press is what puts the action sheet
  // in front of it.
  page->deleteReplyCommentAction(answered);
  EXPECT_EQ(lastSentTo(QStringLiteral("deleteguestbookreply")).value("guestbookId").toString(), answered->guestBookId());
  page->showCommentViewAndReplyCommentAction(entries.at(3));
  screen.advance(100);
  page->commentsInputViewController()->dismiss();
  answer(kStarPageDone);
  EXPECT_EQ(answered->landlordReply(), "");
  // Deleting the reply clears both the text and the mark that the star has answered.
  EXPECT_FALSE(answered->isMxyVisit());
  EXPECT_EQ(first->landlordReply(), "谢谢你");
}

TEST_F(StarHomePage, ASecondReplyWhileOneRunsStaysInTheOpenPanelAndSaysWhy) {
  open(kStarPageStar);
  answer(homeAnswer({.entries = 4}));
  const auto entries = page->viewModel()->messageBoard();
  ASSERT_EQ(entries.size(), 4);
  CommentsInputViewController* panel = page->commentsInputViewController();

  page->showCommentViewAndReplyCommentAction(entries.at(0));
  screen.advance(100);
  send(QStringLiteral("谢谢你"));
  ASSERT_EQ(sentTo(QStringLiteral("guestbookreply")), 1);
  page->showCommentViewAndReplyCommentAction(entries.at(1));
  screen.advance(100);
  send(QStringLiteral("收到"));
  // The count is still 1, so the second reply was turned away before it reached the net layer.
  EXPECT_EQ(sentTo(QStringLiteral("guestbookreply")), 1) << "one reply at a time";
  EXPECT_NE(panel->presentingViewController(), nullptr) << "a reply that did not go keeps its panel";
  EXPECT_EQ(panel->textView()->text(), "收到");
  EXPECT_EQ(toasts(), QStringList{"有回复正在发送中."});
  EXPECT_TRUE(page->hud()->isShowing()) << "the first reply is still on its way";
  screen.advance(500);  // the toast has faded in
  screen.saveScreenshot(QStringLiteral("StarHomePage_second_reply_refused"));

  answer(kStarPageDone);
  EXPECT_EQ(entries.at(0)->landlordReply(), "谢谢你");
  // Sends again without retyping, which works because the refused text was left in the panel.
  ASSERT_TRUE(panel->sendCommand().execute(0));
  screen.advance(50);
  EXPECT_EQ(lastSentTo(QStringLiteral("guestbookreply")).value("guestbookId").toString(), entries.at(1)->guestBookId());
  // The panel closes as soon as the reply is on its way, before the server has answered.
  EXPECT_EQ(panel->presentingViewController(), nullptr);
  answer(kStarPageDone);
  EXPECT_EQ(entries.at(1)->landlordReply(), "收到");
}

// Both viewers run through one test and share one net layer, so its requests add up. The fan goes
// first: the count must be 0 after the fan and 1 after the star.
TEST_F(StarHomePage, OnlyTheStarsLongPressVibratesAndAsksBeforeDeleting) {
  const struct {
    const char* name;
    std::shared_ptr<LoginNetRespondBean> viewer;
    bool asks;
  } cases[] = {{"fan", kStarPageFan, false}, {"star", kStarPageStar, true}};
  for (const auto& c : cases) {
    open(c.viewer);
    answer(homeAnswer({}));
    // Row 2 holds the only answered entry, gb2, so it is the one with a reply to press.
    auto* row = rowInSight(2);
    ASSERT_TRUE(row) << c.name;
    LogCapture log;
    QWidget* reply = row->replyMessageLable();
    screen.press(reply, reply->rect().center());
    // Holds the press for a second of the test's clock, so that it counts as a long press and not
    // a tap.
    screen.advance(1000);
    screen.release(reply, reply->rect().center());
    screen.advance(300);
    EXPECT_EQ(log.lines.join('\n').contains("vibrate"), c.asks) << c.name;
    // Sheets that are not showing can still be among the window's children, so they are filtered
    // out before counting.
    QList<ActionSheet*> sheets;
    for (ActionSheet* sheet : screen.window().findChildren<ActionSheet*>())
      if (sheet->isVisibleSheet()) sheets << sheet;
    ASSERT_EQ(sheets.size(), c.asks ? 1 : 0) << c.name;
    if (c.asks) {
      EXPECT_EQ(sheets.first()->title(), "是否删除此条评论");
      sheets.first()->dismissWithClickedButtonIndex(0, false);  // "确定", the destructive button
      screen.advance(300);
      EXPECT_EQ(lastSentTo(QStringLiteral("deleteguestbookreply")).value("guestbookId").toString(), "gb2") << c.name;
    }
    EXPECT_EQ(sentTo(QStringLiteral("deleteguestbookreply")), c.asks ? 1 : 0) << c.name;
    // Clears the first viewer's page before the next open() replaces both pointers.
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
    page = nullptr;
  }
}

}  // namespace
