// One topic's feed over a scripted transport: pinned posts first and once, the rows stacked as the
// pinned answer reorders them, the overlay's states and the publish button over each answer, the
// topic type's publish picture and composer, the tipped pinned post, the detail page from the bar
// button, and a screen opened without a topic.

#include "FeedScreenFixture.h"

#include "support/FakeAudioStream/FakeAudioStream.h"
#include "support/FakeAudioStream/FakeAudioStreamFactory.h"
#include "support/MessageReading/MessageReading.h"
#include "support/ToastRecorder/ToastRecorder.h"

#include "App/Community/PublishPostsViewController.h"
#include "App/Community/TopicDetailViewController.h"
#include "App/Community/TopicViewController.h"
#include "App/Detail/DetailViewController.h"
#include "App/Media/PlayerController.h"
#include "App/Media/PublishVoiceViewController.h"
#include "App/Media/TopicTitleEnum.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Widgets/DynamicVoiceTableViewCell.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/TipInfo.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "CoreLib/ViewModels/TopicViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"

namespace {

using FeedAnswers::Post;

class TopicFeed : public FeedScreenFixture {
 protected:
  // Answers queued before the screen asks: the list's, then the pinned posts'.
  void open(qint64 topicType = 1, const QString& topicId = QStringLiteral("4"), qint64 waitMs = 600) {
    feed = new TopicViewController;
    feed->setTopicPostsID(topicId);
    feed->setTopicPostsName(QStringLiteral("应援打卡"));
    feed->setTopicType(topicType);
    screen.window().setRootViewController(new NavigationController(feed));
    screen.advance(waitMs);
  }
  void enqueue(const QByteArray& list, const QByteArray& pinned) {
    netLayer->enqueueAnswer(ScriptedNetLayer::body(list));
    netLayer->enqueueAnswer(ScriptedNetLayer::body(pinned));
  }
  int overlay() {
    screen.advance(300);
    return feed->preloadViewController()->type();
  }
  QStringList shownIds() const {
    QStringList ids;
    for (const auto& row : feed->topicList()) ids << row->dynamicPostsId();
    return ids;
  }
  TableViewCell* cellAt(int row) {
    feed->tableView()->scrollToRowAtIndexPath({0, row}, TableViewScrollPositionTop, false);
    screen.advance(50);
    return feed->tableView()->cellForRowAtIndexPath({0, row});
  }

  TopicViewController* feed = nullptr;
};

TEST_F(TopicFeed, OpensOnItsTopicWithThePinnedPostsFirstAndOnce) {
  enqueue(FeedAnswers::postsPage({{"a"}, {"b"}, {"c", 3}}, false), FeedAnswers::postsPage({{"b"}, {"p", 3}}, true));
  open();
  ASSERT_EQ(netLayer->sentRequests().size(), 2);
  EXPECT_TRUE(netLayer->sentRequests().at(0).urlString.endsWith(QStringLiteral("topicactivities")));
  EXPECT_TRUE(netLayer->sentRequests().at(1).urlString.endsWith(QStringLiteral("topictopposts")));
  for (const auto& request : netLayer->sentRequests()) EXPECT_EQ(request.httpParams.value("topicId").toString(), QStringLiteral("4"));
  EXPECT_EQ(feed->navigationItem()->title(), QStringLiteral("#应援打卡#"));
  EXPECT_EQ(overlay(), PreloadTypeEnumContent);
  EXPECT_EQ(shownIds(), (QStringList{"b", "p", "a", "c"}));
  EXPECT_TRUE(feed->topicList().at(0)->posts()->isTop());
  EXPECT_TRUE(feed->loadMoreFooter()->isVisible());
  // The next page's answers, for the footer: it starts by itself as the list's end comes into view
  // with the last voice row.
  enqueue(FeedAnswers::postsPage({{"d"}, {"p", 3}}, true, 3), FeedAnswers::postsPage({{"b"}, {"p", 3}}, true));

  // Voice rows: 304 points pinned, 269 not; a topic's posts show no topic button.
  for (const auto& [row, height] : {std::pair{1, 304}, std::pair{3, 269}}) {
    SCOPED_TRACE(row);
    auto* voice = qobject_cast<DynamicVoiceTableViewCell*>(cellAt(row));
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(feed->tableView()->rectForRowAtIndexPath({0, row}).height(), height);
    EXPECT_FALSE(voice->topicButton()->isVisible());
  }
  ASSERT_FALSE(screen.saveScreenshot("topic-feed-pinned").isEmpty());

  // The further page asked for the pinned posts again, once; a pinned post never shows twice.
  screen.advance(600);
  ASSERT_EQ(netLayer->sentRequests().size(), 4);
  EXPECT_EQ(netLayer->sentRequests().at(2).httpParams.value("forward").toString(), QStringLiteral("false"));
  EXPECT_EQ(shownIds(), (QStringList{"b", "p", "a", "c", "d"}));
  EXPECT_FALSE(feed->loadMoreFooter()->isVisible()) << "the oldest post is in";
}

// Whichever order the two answers of the first show take, every row on screen holds its own post:
// a text row is as high as its post needs (no empty band under a pinned text-only post), and no
// cell reaches into the row below (no two action bars over each other).
TEST_F(TopicFeed, TheFirstShowFitsEveryRowToItsPostWhateverTheAnswersOrder) {
  // The pinned text-only post is in the list too, below a post with a strip of pictures.
  const QList<Post> list = {{"a", 1, 2}, {"p", 1, 0, true}, {"v", 3}, {"b", 1, 1}, {"c", 1, 0}, {"d", 1, 3}};
  const QList<Post> pinned = {{"p", 1, 0, true}, {"q", 3, 0, true}};
  const struct {
    const char* name;
    qint64 listDelay;
    qint64 pinnedDelay;
  } orders[] = {{"list first", 0, 100}, {"pinned first", 100, 0}, {"in one turn", 50, 50}, {"at once", 0, 0}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.name);
    CacheManageSingleton::sharedInstance().topicPostsListMap().clear();
    netLayer->enqueueAnswer(ScriptedNetLayer::body(FeedAnswers::postsPage(list, true), order.listDelay));
    netLayer->enqueueAnswer(ScriptedNetLayer::body(FeedAnswers::postsPage(pinned, true), order.pinnedDelay));
    open();
    ASSERT_EQ(shownIds(), (QStringList{"p", "q", "a", "v", "b", "c", "d"}));
    TableView* table = feed->tableView();
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
      TableViewCell* cell = table->cellForRowAtIndexPath({0, row});
      if (!cell) continue;
      SCOPED_TRACE(row);
      const QRect frame = table->rectForRowAtIndexPath({0, row}).toRect();
      EXPECT_EQ(cell->geometry(), frame) << "the cell stays within its row";
      if (auto* text = qobject_cast<DynamicTableViewCell*>(cell)) {
        EXPECT_EQ(text->viewModel(), feed->topicList().at(row));
        TableViewCell* sizing = table->dataSource()->tableViewSizingCellForRowAtIndexPath(table, {0, row});
        ASSERT_NE(sizing, nullptr);
        sizing->forgetContentSizes();
        EXPECT_EQ(frame.height(), sizing->heightForWidth(table->width())) << "the row is as high as its post needs";
      } else {
        auto* voice = qobject_cast<DynamicVoiceTableViewCell*>(cell);
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(voice->viewModel(), feed->topicList().at(row));
      }
    }
    if (std::string(order.name) == "list first") {
      ASSERT_FALSE(screen.saveScreenshot("topic-feed-first-show").isEmpty());
    }
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }
}

// The list comes at once with the post of pictures above the pinned text-only post; the pinned
// answer a moment later moves the text post up, so the two rows trade heights, each first taking
// the old height of its index. Every row must then start where the one above ends (no empty band
// under the pinned post, no avatar over the pictures), and a tap in the band that the pictures' row
// covered before the move lands on the row drawn there now.
TEST_F(TopicFeed, ThePinnedAnswerMovingATextPostAboveAPostOfPicturesLeavesEveryRowUnderTheOneAbove) {
  const Post pinned{"p", 1, 0, true};
  netLayer->enqueueAnswer(ScriptedNetLayer::body(FeedAnswers::postsPage({{"a", 1, 2}, pinned, {"b"}, {"c"}}, true)));
  netLayer->enqueueAnswer(ScriptedNetLayer::body(FeedAnswers::postsPage({pinned}, true), 100));
  open(1, QStringLiteral("4"), 50);
  TableView* table = feed->tableView();
  ASSERT_EQ(shownIds(), (QStringList{"a", "p", "b", "c"})) << "the list alone";
  const qreal pictures = table->rectForRowAtIndexPath({0, 0}).height();
  const qreal text = table->rectForRowAtIndexPath({0, 1}).height();
  ASSERT_GT(pictures, text);

  screen.advance(600);
  ASSERT_EQ(shownIds(), (QStringList{"p", "a", "b", "c"})) << "the pinned post first";
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), text);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).height(), pictures);
  qreal bottom = 0;
  for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
    SCOPED_TRACE(row);
    const QRectF rect = table->rectForRowAtIndexPath({0, row});
    EXPECT_EQ(rect.top(), bottom) << "the row starts where the one above ends";
    bottom = rect.bottom();
    if (TableViewCell* cell = table->cellForRowAtIndexPath({0, row})) {
      EXPECT_EQ(cell->geometry(), rect.toRect()) << "the cell is drawn in its row";
    }
  }

  // Between the text row's end and where the pictures' row ended before: the pictures' row's top.
  const QPoint band(table->width() / 2, qRound((text + pictures) / 2 - table->contentOffset().y()));
  TableViewCell* drawn = table->cellForRowAtIndexPath({0, 1});
  ASSERT_NE(drawn, nullptr);
  EXPECT_TRUE(drawn->isAncestorOf(screen.window().childAt(table->mapTo(&screen.window(), band))))
      << "the pictures' row is drawn there";
  screen.tap(table, band);
  screen.advance(600);
  auto* detail = qobject_cast<DetailViewController*>(feed->navigationController()->topViewController());
  ASSERT_NE(detail, nullptr) << "the tap selected a row";
  ASSERT_NE(detail->detailViewModel(), nullptr);
  EXPECT_EQ(detail->detailViewModel()->posts()->postsId(), QStringLiteral("a"));
}

// A voice row plays, pauses and resumes from its button; every answer of the list stops the clip (a
// further page too), the pinned posts' answer does not, and neither does a failed list; leaving the
// feed stops it.
TEST_F(TopicFeed, AVoiceRowPlaysAndPausesAndTheListsAnswersAndLeavingStopThePlayer) {
  FakeAudioStreamFactory streams;
  PlayerController& player = PlayerController::sharedInstance();
  enqueue(FeedAnswers::postsPage({{"v", 3}, {"a"}}, false), FeedAnswers::postsPage({}, true));
  open(3);
  const auto tapPlay = [&] {
    auto* voice = qobject_cast<DynamicVoiceTableViewCell*>(cellAt(0));
    ASSERT_NE(voice, nullptr);
    screen.tap(voice->playerButton(), voice->playerButton()->rect().center());
    screen.advance(100);
  };
  const auto startPlaying = [&] {
    tapPlay();
    ASSERT_NE(streams.latest(), nullptr);
    streams.latest()->reportStatus(AudioStream::ItemStatus::ReadyToPlay);
    screen.advance(100);
    ASSERT_EQ(player.checkUpPlayStatusPlayerId("v"), PlayerStatusEnumPlaying);
  };
  startPlaying();
  tapPlay();
  EXPECT_EQ(player.checkUpPlayStatusPlayerId("v"), PlayerStatusEnumPaused);
  tapPlay();
  EXPECT_EQ(player.checkUpPlayStatusPlayerId("v"), PlayerStatusEnumPlaying) << "resumed";

  // A refresh: the pinned posts' answer leaves the clip playing, the list's stops it.
  netLayer->enqueueAnswer(ScriptedNetLayer::body(FeedAnswers::postsPage({{"v", 3}, {"a"}}, false), 1000));
  netLayer->enqueueAnswer(ScriptedNetLayer::body(FeedAnswers::postsPage({}, true)));
  feed->doubleTapAction();
  screen.advance(500);
  ASSERT_EQ(netLayer->sentRequests().size(), 4);
  EXPECT_EQ(player.checkUpPlayStatusPlayerId("v"), PlayerStatusEnumPlaying) << "the pinned posts changed nothing";
  screen.advance(1000);
  EXPECT_EQ(player.checkUpPlayStatusPlayerId("v"), PlayerStatusEnumStopped) << "the list's answer";

  // A failed page leaves it playing; a further page that comes stops it.
  startPlaying();
  netLayer->enqueueAnswer(ScriptedNetLayer::body(FeedAnswers::failed(0, QStringLiteral("服务器开小差了"))));
  netLayer->enqueueAnswer(ScriptedNetLayer::body(FeedAnswers::postsPage({}, true)));
  feed->loadMoreFooter()->beginRefreshing();
  screen.advance(600);
  EXPECT_EQ(player.checkUpPlayStatusPlayerId("v"), PlayerStatusEnumPlaying) << "a failed list";
  screen.advance(3000);
  netLayer->enqueueAnswer(ScriptedNetLayer::body(FeedAnswers::postsPage({{"b"}}, true, 2)));
  netLayer->enqueueAnswer(ScriptedNetLayer::body(FeedAnswers::postsPage({}, true)));
  feed->loadMoreFooter()->beginRefreshing();
  screen.advance(600);
  EXPECT_EQ(player.checkUpPlayStatusPlayerId("v"), PlayerStatusEnumStopped) << "a further page";

  // Leaving for a post's detail stops it.
  startPlaying();
  feed->tableView()->delegate()->tableViewDidSelectRowAtIndexPath(feed->tableView(), {0, 1});
  screen.advance(600);
  ASSERT_NE(feed->navigationController()->topViewController(), feed);
  EXPECT_EQ(player.checkUpPlayStatusPlayerId("v"), PlayerStatusEnumStopped) << "the feed disappeared";
  player.stop();
}

TEST_F(TopicFeed, EachAnswerSetsTheOverlayAndThePublishButton) {
  const QByteArray empty = FeedAnswers::postsPage({}, true);
  const QByteArray some = FeedAnswers::postsPage({{"a"}}, true);
  const QByteArray refused = FeedAnswers::failed(0, QStringLiteral("服务器开小差了"));
  const struct {
    const char* name;
    bool cached;
    QByteArray list;
    QByteArray pinned;
    int firstOverlay;
    int overlay;
    bool publishShown;
    // Said in this order; the first one shows, those after it wait for their turns.
    QStringList toasts;
    const char* screenshot;
  } cases[] = {
      {"neither posts nor pinned posts", false, empty, empty, PreloadTypeEnumLoading, PreloadTypeEnumEmpty, true, {},
       "topic-feed-empty"},
      {"pinned posts only", false, empty, some, PreloadTypeEnumLoading, PreloadTypeEnumEmpty, true, {}, nullptr},
      {"posts", false, some, empty, PreloadTypeEnumLoading, PreloadTypeEnumContent, true, {}, nullptr},
      {"failed, nothing cached", false, refused, empty, PreloadTypeEnumLoading, PreloadTypeEnumReload, false,
       {"服务器开小差了"}, "topic-feed-retry"},
      {"failed over cached posts", true, refused, empty, PreloadTypeEnumContent, PreloadTypeEnumReload, false,
       {"服务器开小差了"}, nullptr},
      {"pinned posts failed", false, some, refused, PreloadTypeEnumLoading, PreloadTypeEnumContent, true,
       {"服务器开小差了"}, nullptr},
      {"both failed", false, refused, FeedAnswers::failed(0, QStringLiteral("置顶帖加载失败")), PreloadTypeEnumLoading,
       PreloadTypeEnumReload, false, {"服务器开小差了", "置顶帖加载失败"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CacheManageSingleton::sharedInstance().topicPostsListMap().clear();
    if (c.cached) {
      TopicViewModel filler;
      filler.setTopicPostsID(QStringLiteral("4"));
      filler.requestTopicCommand().execute(ListRequestDirectionEnumRefresh);
      answer(FeedAnswers::postsPage({{"x"}, {"y"}}, true));
    }
    enqueue(c.list, c.pinned);
    const ToastRecorder said;
    feed = new TopicViewController;
    feed->setTopicPostsID(QStringLiteral("4"));
    screen.window().setRootViewController(new NavigationController(feed));
    EXPECT_EQ(feed->preloadViewController()->type(), c.firstOverlay);
    EXPECT_FALSE(View::isUserInteractionEnabled(feed->tableView())) << "no taps while the page loads";
    screen.advance(600);
    EXPECT_EQ(overlay(), c.overlay);
    EXPECT_EQ(feed->publishPostsButton()->isVisible(), c.publishShown);
    EXPECT_EQ(said.texts(), c.toasts);
    EXPECT_EQ(toasts(), c.toasts.isEmpty() ? QStringList{} : QStringList{c.toasts.first()});
    EXPECT_TRUE(View::isUserInteractionEnabled(feed->tableView()));
    if (c.screenshot) {
      ASSERT_FALSE(screen.saveScreenshot(QString::fromLatin1(c.screenshot)).isEmpty());
    }
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
    screen.advance(3000);
  }
}

// When both the posts and the pinned posts fail, both toasts are shown: each in its turn, alone in
// the middle of the window, for its whole time.
TEST_F(TopicFeed, WhenBothRequestsFailEachToastIsReadInItsTurn) {
  enqueue(FeedAnswers::failed(0, QStringLiteral("网络异常")), FeedAnswers::failed(0, QStringLiteral("服务器繁忙")));
  const ToastRecorder said;
  MessageReading reading(screen);
  open(1, QStringLiteral("4"), 0);
  reading.advance(1000);
  ASSERT_EQ(said.texts(), QStringList({"网络异常", "服务器繁忙"})) << "both answers have come";
  EXPECT_EQ(toasts(), QStringList{"网络异常"});
  ASSERT_FALSE(screen.saveScreenshot(QStringLiteral("topic-feed-both-failed-first")).isEmpty());
  reading.advance(2000);
  EXPECT_EQ(toasts(), QStringList{"服务器繁忙"});
  ASSERT_FALSE(screen.saveScreenshot(QStringLiteral("topic-feed-both-failed-second")).isEmpty());
  reading.advance(3000);
  EXPECT_TRUE(toasts().isEmpty());
  for (const QString& text : {QStringLiteral("网络异常"), QStringLiteral("服务器繁忙")})
    EXPECT_GE(reading.readableMs(text), 1000) << text.toStdString();
  EXPECT_EQ(reading.looksWithMessagesOverEachOther(), 0) << "never one over the other";
}

TEST_F(TopicFeed, TheTopicTypePicksThePublishPictureAndTheComposer) {
  enum Composer { None, Text, Voice };
  const struct {
    qint64 topicType;
    const char* image;
    Composer composer;
    bool showSyncWeibo;
  } cases[] = {
      {1, "publish_posts_n.png", Text, true},
      {2, "publish_posts_n.png", Text, false},
      {3, "publish_voice.png", Voice, false},
      {0, "", None, false},
      {7, "", None, false},
  };
  logIn();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topicType);
    EXPECT_EQ(TopicViewController::publishImageNameForTopicType(c.topicType), QString::fromLatin1(c.image));
    enqueue(FeedAnswers::postsPage({{"a"}}, true), FeedAnswers::postsPage({}, true));
    open(c.topicType);
    Button* publish = feed->publishPostsButton();
    if (c.composer != None) {
      EXPECT_EQ(publish->currentImage().toImage(), Image::imageNamed(QString::fromLatin1(c.image)).toImage());
    }
    screen.tap(publish, publish->rect().center());
    screen.advance(800);
    switch (c.composer) {
      case None:
        EXPECT_EQ(top(), feed->navigationController()) << "nothing opens, not even the login gate";
        break;
      case Text: {
        auto* text = qobject_cast<PublishPostsViewController*>(top());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->showSyncWeibo(), c.showSyncWeibo);
        EXPECT_EQ(text->topicTitleEnum(), TopicTitleEnumFixed);
        EXPECT_EQ(text->topicName(), QStringLiteral("应援打卡"));
        EXPECT_EQ(text->topicId(), QStringLiteral("4"));
        EXPECT_EQ(text->topicTypeEnum(), c.topicType);
        break;
      }
      case Voice: {
        auto* voice = qobject_cast<PublishVoiceViewController*>(top());
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(voice->topicTitleEnum(), TopicTitleEnumFixed);
        EXPECT_EQ(voice->topicName(), QStringLiteral("应援打卡"));
        EXPECT_EQ(voice->topicId(), QStringLiteral("4"));
        break;
      }
    }
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }
}

TEST_F(TopicFeed, ATippedPinnedPostShowsItsNewTipperAtOnce) {
  logIn();
  Post pinned{"b", 1, 0, true};
  pinned.tippers = 1;
  enqueue(FeedAnswers::postsPage({{"a"}, {"b"}}, true), FeedAnswers::postsPage({pinned}, true));
  open();
  ASSERT_EQ(shownIds(), (QStringList{"b", "a"}));
  auto* cell = qobject_cast<DynamicTableViewCell*>(cellAt(0));
  ASSERT_NE(cell, nullptr);
  netLayer->enqueueAnswer(ScriptedNetLayer::body(FeedAnswers::userRecord({"b"})));
  screen.tap(cell->rewardButton(), cell->rewardButton()->rect().center());
  ASSERT_TRUE(confirmTip());
  screen.advance(600);
  const auto shown = feed->topicList().at(0)->posts();
  ASSERT_TRUE(shown->isTop());
  ASSERT_NE(shown->tipInfo(), nullptr);
  EXPECT_TRUE(shown->tipInfo()->latestTipPeople().contains(QStringLiteral("http://127.0.0.1:1/fan-1.png")));
  EXPECT_EQ(shown->tipInfo()->tipPeopleTotal(), 2);
  cell = qobject_cast<DynamicTableViewCell*>(cellAt(0));
  screen.tap(cell->rewardButton(), cell->rewardButton()->rect().center());
  screen.advance(300);
  EXPECT_EQ(toasts(), QStringList{"不能重复打赏"});
}

TEST_F(TopicFeed, TheBarButtonOpensTheTopicsDetailPage) {
  enqueue(FeedAnswers::postsPage({{"a"}}, true), FeedAnswers::postsPage({}, true));
  open();
  Button* detailButton = feed->topicDetailButton();
  ASSERT_NE(detailButton, nullptr);
  EXPECT_EQ(detailButton->size(), QSize(TopicViewController::kDetailButtonSide, TopicViewController::kDetailButtonSide));
  screen.tap(detailButton, detailButton->rect().center());
  screen.advance(600);
  auto* detail = qobject_cast<TopicDetailViewController*>(feed->navigationController()->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->topicID(), QStringLiteral("4"));
}

TEST_F(TopicFeed, WithoutATopicNothingIsAskedAndTheCacheIsUntouched) {
  feed = new TopicViewController;
  screen.window().setRootViewController(new NavigationController(feed));
  screen.advance(600);
  EXPECT_TRUE(netLayer->sentRequests().isEmpty());
  EXPECT_EQ(overlay(), PreloadTypeEnumLoading);
  EXPECT_FALSE(CacheManageSingleton::sharedInstance().topicPostsListMap().contains(QString()));
  // An id given later loads that topic.
  enqueue(FeedAnswers::postsPage({{"a"}}, true), FeedAnswers::postsPage({}, true));
  feed->setTopicPostsID(QStringLiteral("5"));
  screen.advance(600);
  ASSERT_EQ(netLayer->sentRequests().size(), 2);
  EXPECT_EQ(netLayer->sentRequests().at(0).httpParams.value("topicId").toString(), QStringLiteral("5"));
  EXPECT_EQ(overlay(), PreloadTypeEnumContent);
}

}  // namespace
