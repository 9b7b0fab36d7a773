// The fans' posts feed (second page of the community tab) over a scripted transport: the overlay's
// states and the publish button over them, the cell each topic type takes, and the post actions it
// shares with the other feeds: tip, report (also from a detail), share.

#include "FeedScreenFixture.h"

#include "App/Community/FansViewController.h"
#include "App/Community/PublishPostsAnimationViewController.h"
#include "App/Detail/DetailViewController.h"
#include "App/Share/ShareSceneEnum.h"
#include "App/Share/ShareViewController.h"
#include "App/Welfare/WeflareLackOfGoldCoinsViewController.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/DynamicDetailedlyTypeEnum.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Widgets/DynamicVoiceTableViewCell.h"
#include "App/Widgets/PostReport.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/TipInfo.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/FansViewModel.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/Window.h"

#include <QImage>

namespace {

using FeedAnswers::Post;

class FansFeed : public FeedScreenFixture {
 protected:
  // Shows a new feed in a navigation controller and gives it half a second to start. Tests that
  // open more than once take the earlier screen off the window first.
  void open() {
    feed = new FansViewController;
    screen.window().setRootViewController(new NavigationController(feed));
    screen.advance(500);
  }
  // Reading the overlay moves the clock 300 ms, so a change set off just before has time to show.
  int overlay() {
    screen.advance(300);
    return feed->preloadViewController()->type();
  }
  int rows() const { return feed->tableView()->numberOfRowsInSection(0); }
  // The row is scrolled to the top and laid out before its cell is asked for. Near the end of a
  // short list this can also bring the footer into view, which then requests the next page.
  TableViewCell* cellAt(int row) {
    feed->tableView()->scrollToRowAtIndexPath({0, row}, TableViewScrollPositionTop, false);
    screen.advance(50);
    return feed->tableView()->cellForRowAtIndexPath({0, row});
  }
  // Scrolls to the list's end, where the footer asks for the next page, and serves it.
  void serveTheNextPageAtTheEnd(const QByteArray& page) {
    // Counted before the scroll, so that exactly one new request can be told from the earlier
    // ones. The value "false" for forward marks a request for older posts; a refresh over cached
    // posts sends "true".
    const qsizetype sent = netLayer->sentRequests().size();
    feed->tableView()->setContentOffset(feed->tableView()->maximumOffset());
    screen.advance(50);
    ASSERT_EQ(netLayer->sentRequests().size(), sent + 1) << "the footer asks for the next page, once";
    EXPECT_EQ(netLayer->sentRequests().last().httpParams.value("forward").toString(), QStringLiteral("false"));
    answer(page);
  }
  // The publish container sits over the list, closed, in its corner.
  void expectPublishOverTheList() {
    QWidget* publish = feed->publishPostsView();
    ASSERT_NE(publish, nullptr);
    // Over the list the container belongs to the feed's own view; over the empty view it belongs
    // to the overlay's view, where it is larger.
    EXPECT_EQ(publish->parentWidget(), feed->view());
    EXPECT_TRUE(publish->isVisible());
    EXPECT_EQ(publish->size(), QSize(60, 60));
  }

  // Null until open() runs, and afterwards the newest feed; the helpers above use it unchecked.
  FansViewController* feed = nullptr;
};

TEST_F(FansFeed, TheOpenPublishMenuCoversTheWholeWindowOverTheListAndOverTheEmptyView) {
  const struct {
    const char* name;
    bool empty;
    // The closed container's side differs by place, so each case names the size it must shrink
    // back to.
    int closedSide;
  } cases[] = {{"over the empty view", true, FloatingPublishButton::kOnOverlaySize},
               {"over the list", false, FloatingPublishButton::kClosedSize}};
  logIn();
  for (const auto& c : cases) {
    open();
    answer(c.empty ? FeedAnswers::postsPage({}, true) : FeedAnswers::postsPage({{"a"}, {"b"}}, true));
    ASSERT_EQ(overlay(), c.empty ? PreloadTypeEnumEmpty : PreloadTypeEnumContent) << c.name;
    QWidget* publish = feed->publishPostsView();
    ASSERT_NE(publish, nullptr) << c.name;
    // The parent at rest, either the overlay's view or the feed's, kept to check that closing puts
    // the container back there.
    QWidget* place = publish->parentWidget();
    PublishPostsAnimationViewController* button = feed->publishPostsAnimationViewController();
    Window& window = screen.window();
    // Taken in window coordinates, because the container grows to the whole window and the
    // button's position inside it changes even though it must not move on screen.
    const QPoint closedMainButton = button->publishImageView()->mapTo(&window, QPoint(0, 0));

    button->tapPublishAcion();
    screen.advance(400);
    EXPECT_EQ(publish->size(), window.size()) << c.name;
    EXPECT_EQ(button->publishImageView()->mapTo(&window, QPoint(0, 0)), closedMainButton) << c.name;
    // Half the distance from the window's top to the feed's top: for a feed starting at y = 64 the
    // point is at y = 32. The feed's own view does not reach there, so the menu has to lie over
    // the navigation controller's part.
    const QPoint navigationBar(window.width() / 2, feed->view()->mapTo(&window, QPoint(0, 0)).y() / 2);
    QWidget* hit = window.childAt(navigationBar);
    EXPECT_TRUE(hit && publish->isAncestorOf(hit)) << c.name << ": the navigation bar is covered";
    if (c.empty) ASSERT_FALSE(screen.saveScreenshot("fans-feed-empty-publish-open").isEmpty());

    // The same point now closes the menu, which shows that the covered bar does not take the tap.
    screen.tap(&window, navigationBar);
    screen.advance(400);
    EXPECT_EQ(button->publishAnimationType(), PublishAnimationTypeEnumClosed) << c.name;
    EXPECT_EQ(publish->parentWidget(), place) << c.name << ": back in its place";
    EXPECT_EQ(publish->size(), QSize(c.closedSide, c.closedSide)) << c.name;
    // Takes the feed off the window and runs what it left pending, so that no late callback
    // reaches the next case.
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }
}

TEST_F(FansFeed, TheOverlayFollowsEachAnswerAndThePublishButtonStaysWithinReach) {
  logIn();
  open();
  EXPECT_EQ(overlay(), PreloadTypeEnumLoading);
  answer(FeedAnswers::postsPage({}, true));
  EXPECT_EQ(overlay(), PreloadTypeEnumEmpty);
  QWidget* publish = feed->publishPostsView();
  ASSERT_NE(publish, nullptr);
  EXPECT_TRUE(publish->isVisible());
  // On the empty view the container sits inside the overlay, since the overlay would otherwise
  // cover it.
  EXPECT_EQ(publish->parentWidget(), feed->preloadViewController()->view());
  EXPECT_EQ(publish->size(), QSize(115, 115));
  // QRect::bottom() is the last row inside the rectangle, hence the extra 1. In a view 600 high, a
  // container at y = 461 with height 115 has its bottom at 575, and 600 - 575 - 1 = 24. right()
  // works the same way.
  EXPECT_EQ(feed->view()->height() - publish->geometry().bottom() - 1, 24);
  EXPECT_EQ(feed->view()->width() - publish->geometry().right() - 1, 15);
  ASSERT_FALSE(screen.saveScreenshot("fans-feed-empty").isEmpty());

  // The pager turns to the page again: the empty list asks for a page under the spinner.
  feed->showView();
  EXPECT_EQ(overlay(), PreloadTypeEnumLoading);
  // The button has to leave the empty view as soon as loading starts, without waiting for the
  // answer.
  expectPublishOverTheList();
  answer(FeedAnswers::postsPage({{"a"}, {"b"}}, true));
  EXPECT_EQ(overlay(), PreloadTypeEnumContent);
  EXPECT_EQ(rows(), 2);
  expectPublishOverTheList();
  EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(FansFeed, FailuresShowTheRetryViewOnlyWithoutCachedPostsAndNeverAToast) {
  const struct {
    const char* name;
    bool cached;
    int overlayAfterFailure;
  } cases[] = {
      {"nothing cached", false, PreloadTypeEnumReload},
      {"cached posts", true, PreloadTypeEnumContent},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cache is a singleton that outlives the screens, so posts from an earlier case would turn
    // "nothing cached" into the other case.
    CacheManageSingleton::sharedInstance().clearFansPostsList();
    logIn();
    if (c.cached) {
      // A separate view model fetches one page before the feed exists; its answer fills the shared
      // cache from which the feed then shows its two rows.
      FansViewModel filler;
      filler.requestFansCommand().execute(ListRequestDirectionEnumRefresh);
      answer(FeedAnswers::postsPage({{"a"}, {"b"}}, false));
    }
    open();
    EXPECT_EQ(overlay(), c.cached ? PreloadTypeEnumContent : PreloadTypeEnumLoading);
    EXPECT_EQ(rows(), c.cached ? 2 : 0) << "cached rows show at once";
    ASSERT_FALSE(netLayer->sentRequests().isEmpty()) << "every load refreshes";
    // Cached rows make the request one for newer posts. With nothing cached there is no direction
    // to give, and a missing parameter reads as an empty text here.
    EXPECT_EQ(netLayer->sentRequests().last().httpParams.value("forward").toString(), c.cached ? "true" : "");
    // The failure carries a message, yet the feed shows none of it: the overlay alone tells the
    // outcome.
    answer(FeedAnswers::failed(0, QStringLiteral("服务器开小差了")));
    EXPECT_EQ(overlay(), c.overlayAfterFailure);
    EXPECT_EQ(rows(), c.cached ? 2 : 0);
    EXPECT_TRUE(toasts().isEmpty());
    if (!c.cached) {
      ASSERT_FALSE(screen.saveScreenshot("fans-feed-retry").isEmpty());
      // Retrying goes through loading again, and a good answer then brings the list.
      screen.tap(feed->preloadViewController()->reloadButton(), feed->preloadViewController()->reloadButton()->rect().center());
      EXPECT_EQ(overlay(), PreloadTypeEnumLoading);
      answer(FeedAnswers::postsPage({{"a"}}, true));
      EXPECT_EQ(overlay(), PreloadTypeEnumContent);
    }
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }
}

TEST_F(FansFeed, TextTopicsTakeTheTipBarVoiceTheVoiceCellAndOtherTypesAnEmptyRow) {
  logIn();
  open();
  // The second value is the topic type, and a fourth value of true pins the post. Types 1 and 2
  // are text and 3 is voice, while 9 and 0 have no cell of their own.
  answer(FeedAnswers::postsPage({{"t1", 1, 1}, {"t2", 2, 2}, {"v3", 3}, {"x9", 9, 1}, {"x0", 0, 1}, {"v4", 3, 0, true}}, true));
  ASSERT_EQ(rows(), 6);
  enum RowKind { Text, Voice, Empty };
  // A voice row is 299 points, 334 when its post is pinned.
  const struct {
    int row;
    RowKind kind;
    qreal voiceHeight;
  } expected[] = {{0, Text, 0}, {1, Text, 0}, {2, Voice, 299}, {3, Empty, 0}, {4, Empty, 0}, {5, Voice, 334}};
  // The pinned voice row is 334 - 299 = 35 points higher than the plain one; text rows get only a
  // lower bound, as their height is measured.
  for (const auto& row : expected) {
    SCOPED_TRACE(row.row);
    // A row of no height is never laid out: ask the feed for its cell as the table would.
    TableViewCell* cell = row.kind == Empty ? feed->tableView()->dataSource()->tableViewCellForRowAtIndexPath(
                                                  feed->tableView(), {0, row.row})
                                            : cellAt(row.row);
    // Even a type the feed does not know must yield a cell, because the table asks for one per
    // row; its height of 0 keeps the post out of sight.
    ASSERT_NE(cell, nullptr) << "every row has a cell";
    const qreal height = feed->tableView()->rectForRowAtIndexPath({0, row.row}).height();
    switch (row.kind) {
      case Text: {
        auto* text = qobject_cast<DynamicTableViewCell*>(cell);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->dynamicDetailedlyType(), DynamicDetailedlyTypeEnumReward);
        EXPECT_GT(height, 100) << "measured like type 1";
        break;
      }
      case Voice:
        ASSERT_NE(qobject_cast<DynamicVoiceTableViewCell*>(cell), nullptr);
        EXPECT_EQ(height, row.voiceHeight);
        break;
      case Empty:
        // Asked for outside a layout pass, the cell is the test's: the screen frees it.
        if (!cell->parentWidget()) {
          cell->hide();
          cell->setParent(feed->view());
        }
        EXPECT_EQ(qobject_cast<DynamicTableViewCell*>(cell), nullptr);
        EXPECT_EQ(qobject_cast<DynamicVoiceTableViewCell*>(cell), nullptr);
        EXPECT_EQ(height, 0);
        break;
    }
  }
  // A refresh keeps the cached list's last-page mark; a further page that is the last hides the footer.
  EXPECT_TRUE(feed->binder()->loadMoreFooter()->isVisible());
  // Starts the footer's load by hand, without scrolling to the end.
  feed->binder()->loadMoreFooter()->beginRefreshing();
  screen.advance(100);
  // The 6 matches the rows the feed already holds, so the one older post is appended and makes 7.
  answer(FeedAnswers::postsPage({{"old"}}, true, 6));
  EXPECT_EQ(rows(), 7);
  EXPECT_FALSE(feed->binder()->loadMoreFooter()->isVisible()) << "the last page";
}

TEST_F(FansFeed, EachWayATipFromARowEnds) {
  // Refused means the client turns the tip down by itself, before a confirmation or a request; the
  // other endings depend on the server's answer.
  enum Ending { Refused, Tipped, LackOfCoins, OtherError };
  const struct {
    const char* name;
    QString publisherId;
    QStringList tipped;
    QByteArray answer;
    Ending ending;
    QString toast;
  } cases[] = {
      {"own post", FeedAnswers::kFanId, {}, {}, Refused, "不能给自己打赏"},
      {"tipped before", FeedAnswers::kOtherFanId, {"a"}, {}, Refused, "不能重复打赏"},
      {"tipped", FeedAnswers::kOtherFanId, {}, FeedAnswers::userRecord({"a"}), Tipped, ""},
      {"too few coins", FeedAnswers::kOtherFanId, {}, FeedAnswers::failed(300013, "金币不足"), LackOfCoins, ""},
      {"post gone", FeedAnswers::kOtherFanId, {}, FeedAnswers::failed(300002, "帖子已被删除"), OtherError, "帖子已被删除"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CacheManageSingleton::sharedInstance().clearFansPostsList();
    // The logged-in user's record lists the posts tipped so far, which lets the client refuse a
    // repeated tip without asking the server.
    logIn(c.tipped);
    open();
    Post post{"a"};
    post.publisherId = c.publisherId;
    // One tipper to start with makes both outcomes visible: the total becomes 2 after a tip that
    // went through and stays 1 after a failed one.
    post.tippers = 1;
    answer(FeedAnswers::postsPage({post, {"b"}}, true));
    ASSERT_EQ(rows(), 2);
    auto* cell = qobject_cast<DynamicTableViewCell*>(cellAt(0));
    ASSERT_NE(cell, nullptr);
    const int sent = int(netLayer->sentRequests().size());
    screen.tap(cell->rewardButton(), cell->rewardButton()->rect().center());
    screen.advance(300);
    if (c.ending == Refused) {
      EXPECT_EQ(toasts(), QStringList{c.toast});
      // confirmTip() returns false when there is no confirmation to accept.
      EXPECT_FALSE(confirmTip()) << "no confirmation";
      EXPECT_EQ(netLayer->sentRequests().size(), sent);
    } else {
      ASSERT_TRUE(confirmTip());
      ASSERT_EQ(netLayer->sentRequests().size(), sent + 1);
      EXPECT_TRUE(netLayer->sentRequests().last().urlString.endsWith(QStringLiteral("tip")));
      EXPECT_EQ(netLayer->sentRequests().last().httpParams.value("postId").toString(), QStringLiteral("a"));
      answer(c.answer);
      const auto tipInfo = feed->fansList().at(0)->posts()->tipInfo();
      ASSERT_NE(tipInfo, nullptr);
      // The tipping fan's picture must join the post's tippers only when the server accepted the
      // tip; a failed one must leave no trace on the row.
      const bool onTippers = tipInfo->latestTipPeople().contains(QStringLiteral("http://127.0.0.1:1/fan-1.png"));
      EXPECT_EQ(onTippers, c.ending == Tipped);
      EXPECT_EQ(tipInfo->tipPeopleTotal(), c.ending == Tipped ? 2 : 1);
      // Too few coins, code 300013, opens a screen of its own and shows no toast. Another error,
      // such as 300002, shows the server's message as a toast and opens no such screen.
      EXPECT_EQ(qobject_cast<WeflareLackOfGoldCoinsViewController*>(top()) != nullptr, c.ending == LackOfCoins);
      EXPECT_EQ(toasts(), c.ending == OtherError ? QStringList{c.toast} : QStringList{});
      if (c.ending == Tipped) {
        screen.advance(3000);
        // The accepted tip's answer is a user record listing post "a"; once the session holds it,
        // the next tap on the same row is refused locally.
        EXPECT_TRUE(LoginManager::sharedInstance().latestLoginNetRespondBean()->tipPosts().contains("a"));
        // The cell is fetched again, as the tip may have made the table replace it.
        cell = qobject_cast<DynamicTableViewCell*>(cellAt(0));
        ASSERT_NE(cell, nullptr);
        screen.tap(cell->rewardButton(), cell->rewardButton()->rect().center());
        screen.advance(300);
        EXPECT_EQ(toasts(), QStringList{"不能重复打赏"}) << "the row refuses a second tip at once";
      }
    }
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
    // Gives a toast time to go, because the next case compares the complete list of toasts.
    screen.advance(3000);
  }
}

TEST_F(FansFeed, APostIsReportedOncePerRunFromItsRowOrFromEitherDetail) {
  logIn();
  open();
  answer(FeedAnswers::postsPage({{"a"}, {"b"}, {"c", 3}}, true));
  ASSERT_EQ(rows(), 3);
  NavigationController* navigation = feed->navigationController();

  auto* first = qobject_cast<DynamicTableViewCell*>(cellAt(0));
  ASSERT_NE(first, nullptr);
  // The same row is reported twice: the first time is accepted, the second gets the text for a
  // repeat.
  for (const QString& expected : {QString::fromUtf8(PostReport::kReportedText), QString::fromUtf8(PostReport::kRepeatedText)}) {
    screen.tap(first->reportButton(), first->reportButton()->rect().center());
    screen.advance(600);
    tapSheetButton(QStringLiteral("举报"));
    EXPECT_EQ(toasts(), QStringList{expected});
    // The first toast has to be gone before the next report, or the exact comparison would find
    // two.
    screen.advance(3000);
  }
  EXPECT_EQ(SubmitReportManage::sharedInstance().waitingQueue(), QStringList{"a"}) << "queued once, sent later";
  // The one request is the feed's first page from open(); reporting only adds the post to the
  // queue.
  EXPECT_EQ(netLayer->sentRequests().size(), 1) << "nothing sent at once";
  // The rows below bring the list's end into view: the next page, the server's last, comes first.
  serveTheNextPageAtTheEnd(FeedAnswers::postsPage({{"d"}}, true, 3));
  ASSERT_EQ(rows(), 4);
  EXPECT_FALSE(feed->binder()->loadMoreFooter()->isVisible());

  // A detail from the comment button reports its post too, as one from the row does.
  const struct {
    int row;
    bool fromComment;
  } details[] = {{1, true}, {2, false}};
  for (const auto& d : details) {
    SCOPED_TRACE(d.row);
    TableViewCell* cell = cellAt(d.row);
    if (d.fromComment) {
      // The cast is unchecked and relies on row 1 being a text post; the voice row below is
      // checked before use.
      Button* comment = static_cast<DynamicTableViewCell*>(cell)->rewardCommentButton();
      screen.tap(comment, comment->rect().center());
    } else {
      // Beside the clip: the row itself.
      auto* voice = qobject_cast<DynamicVoiceTableViewCell*>(cell);
      ASSERT_NE(voice, nullptr);
      screen.tap(voice->timeLabel(), voice->timeLabel()->rect().center());
    }
    screen.advance(600);
    // Both ways in push the detail onto the feed's navigation controller, so it must be the top
    // screen by now.
    auto* detail = qobject_cast<DetailViewController*>(navigation->topViewController());
    ASSERT_NE(detail, nullptr);
    // The feed refreshes meanwhile: the detail still reports its own post.
    feed->viewModel()->cacheFromFans();
    auto* more = detail->navigationItem()->rightBarButtonItem();
    ASSERT_NE(more, nullptr) << "the detail's report menu";
    screen.advance(1000);
    // A screen the detail has presented by itself would lie over the report menu, so it is
    // dismissed before the tap.
    if (detail->presentedViewController()) {
      detail->dismissViewControllerAnimated(false, {});
      screen.advance(600);
    }
    screen.tap(more->customView(), more->customView()->rect().center());
    screen.advance(600);
    tapSheetButton(QStringLiteral("举报"));
    // Rows 1 and 2 are posts "b" and "c", and only "a" was reported before, so both details must
    // get the first-time text.
    EXPECT_EQ(toasts(), QStringList{QString::fromUtf8(PostReport::kReportedText)});
    EXPECT_TRUE(SubmitReportManage::sharedInstance().contains(feed->fansList().at(d.row)->dynamicPostsId()));
    screen.advance(3000);
    // Back to the feed, so that the next row can be tapped.
    navigation->popToRootViewControllerAnimated(false);
    screen.advance(600);
  }
}

TEST_F(FansFeed, ShareNeedsNoLoginAndHandsThePanelThePost) {
  // There is no logIn() before this, unlike in the other tests of the feed: sharing has to work
  // without a session.
  open();
  answer(FeedAnswers::postsPage({{"a", 1, 1}, {"v", 3}}, true));
  // Both rows show with the list's end: the next page, the server's last, comes first.
  serveTheNextPageAtTheEnd(FeedAnswers::postsPage({}, true, 2));
  ASSERT_EQ(rows(), 2);
  for (int row : {0, 1}) {
    SCOPED_TRACE(row);
    TableViewCell* cell = cellAt(row);
    Button* share = row == 0 ? static_cast<DynamicTableViewCell*>(cell)->rewardShareButton()
                             : static_cast<DynamicVoiceTableViewCell*>(cell)->rewardShareButton();
    // A voice cell has two share buttons; when the first is hidden, the other is the one a user
    // could tap.
    if (row == 1 && !share->isVisible()) share = static_cast<DynamicVoiceTableViewCell*>(cell)->nomarlShareButton();
    screen.tap(share, share->rect().center());
    screen.advance(600);
    auto* panel = qobject_cast<ShareViewController*>(top());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->shareSceneEnum(), ShareSceneEnumPOSTS);
    // Compares the pointers: the panel must hold the very post object of the row, not an equal
    // one. std::get throws if the panel was given another kind of model.
    EXPECT_EQ(std::get<std::shared_ptr<Posts>>(panel->domainModel()), feed->fansList().at(row)->posts());
    panel->dismissViewControllerAnimated(false, {});
    screen.advance(600);
  }
}

TEST_F(FansFeed, LooksLikeAFeedOfTextPicturesAndVoicePosts) {
  // Post "b" counts as already tipped by this fan, so the picture shows that state next to an
  // untipped post.
  logIn({"b"});
  open();
  Post pinned{"a", 1, 1, true};
  pinned.tippers = 3;
  answer(FeedAnswers::postsPage({pinned, {"b", 2, 3}, {"v", 3, 0, true}, {"w", 3}}, false));
  ASSERT_FALSE(screen.saveScreenshot("fans-feed-top").isEmpty());
  // Row 2 is the first voice post, pinned, and row 3 is a plain one, so the second picture starts
  // with the higher kind.
  feed->tableView()->scrollToRowAtIndexPath({0, 2}, TableViewScrollPositionTop, false);
  screen.advance(100);
  ASSERT_FALSE(screen.saveScreenshot("fans-feed-voice").isEmpty());
  EXPECT_TRUE(feed->binder()->loadMoreFooter()->isVisible()) << "more pages on the server";
}

}  // namespace
