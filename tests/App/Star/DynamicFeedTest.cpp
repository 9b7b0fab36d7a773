// The star's posts feed over a scripted transport with the list cache on: the overlay's states,
// paging by anchor, the cell each topic type takes and its height, failures with and without cached
// posts, and the publish button that only the star's own account sees.

#include "support/DynamicCellFixture/DynamicCellFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScopedFreshAppFolders/ScopedFreshAppFolders.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"
#include "support/VisibleTexts/VisibleTexts.h"
#include "support/TestUsers/TestUser.h"

#include "App/Detail/CommentsInputViewController.h"
#include "App/Detail/DetailViewController.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Star/StarViewController.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Star/DynamicViewController.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Widgets/DynamicVoiceTableViewCell.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "CoreLib/ViewModels/DynamicViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "App/Widgets/DynamicPostHeaderView.h"
#include "Platform/Runtime/Singleton.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Creation time, in milliseconds, of the post at index 0. Later indexes step back from it, which
// lets a test work out the paging anchor it expects.
constexpr qint64 kNewestPostTime = 1765472400000;

// One post as a test describes it. Tests fill it by position, so the order of the fields matters:
// {"v4", 3, 0, true} is a pinned voice post without pictures. Type 3 is a voice post, 1 and 2 are
// text posts, and the tests treat 0 and 9 as types with nothing to show.
struct FeedPost {
  QString id;
  int topicType = 1;
  int pictures = 0;
  bool isTop = false;
  bool isDistillate = false;
  bool isMxyVisit = false;
};

// The index is the post's place in the whole feed, not in its page. It sets both the comment count
// and the age, so posts of a later page need higher indexes to be older.
QJsonObject postJson(const FeedPost& post, int index) {
  QJsonArray albums;
  for (int i = 0; i < post.pictures; ++i)
    albums.append(QJsonObject{{"smallImageUrl", QStringLiteral("http://127.0.0.1:1/%1-%2-small.png").arg(post.id).arg(i)},
                              {"mediumImageUrl", QStringLiteral("http://127.0.0.1:1/%1-%2.png").arg(post.id).arg(i)},
                              {"size", "80x80"}});
  // One hour older per index: index 9 lies 9 * 3600 * 1000 = 32400000 ms before the newest. The
  // cast comes first to keep the product in 64 bits; a 32-bit int would overflow from index 597.
  const qint64 time = kNewestPostTime - qint64(index) * 3600 * 1000;
  QJsonObject json{{"id", post.id},
                   {"postsType", 2},
                   {"createTime", time},
                   {"time", time},
                   {"commentNum", index},
                   {"isTop", post.isTop},
                   {"isDistillate", post.isDistillate},
                   {"isMxyVisit", post.isMxyVisit},
                   {"publisher", QJsonObject{{"id", AppLayerConstant::STAR_ID_OF_MXY()}, {"nickname", "穆星遥"}}},
                   {"content", QStringLiteral("今天的心情 %1：谢谢你们的陪伴，我们下周见！").arg(post.id)},
                   {"topicId", post.topicType == 3 ? "2" : "1"},
                   {"topicName", post.topicType == 3 ? "星遥的声音" : "穆星遥的日常"},
                   {"topicType", post.topicType},
                   {"imageAlbumList", albums}};
  // The audio keys are left out of other posts altogether, not sent empty.
  if (post.topicType == 3) {
    json.insert("audioUrl", QStringLiteral("http://127.0.0.1:1/%1.mp3").arg(post.id));
    json.insert("audioSpectrum", "1,3,5,2,4,6,3,1,2,5,3,4");
    json.insert("audioLength", 12);
  }
  return json;
}

// Builds a successful answer. For a second page firstIndex is the number of posts already sent:
// after ten posts, 10 makes the first new one ten hours older than the newest. An empty list is
// valid, and isLastPage decides whether the footer stays.
QByteArray pageBody(const QList<FeedPost>& posts, bool isLastPage, int firstIndex = 0) {
  QJsonArray list;
  for (int i = 0; i < posts.size(); ++i) list.append(postJson(posts.at(i), firstIndex + i));
  const QJsonObject envelope{{"status", 1}, {"msg", ""}, {"data", QJsonObject{{"list", list}, {"isLastPage", isLastPage}}}};
  return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

// A failure told by the envelope's status, in an answer that does arrive. Its msg is the text
// expected in the toast.
const QByteArray kFailedAnswer = R"({"status":0,"msg":"服务器开小差了"})";

// The nickname is the same for any id, so the id alone tells the star's account from a fan's.
std::shared_ptr<LoginNetRespondBean> userWithId(const QString& id) { return testUser(id, QStringLiteral("穆星遥")); }

// Holds what a feed needs around it: empty cache folders, a fresh list cache, a window with a
// hand-moved clock and a scripted transport. A test calls open(), which sends the first request,
// then answer() with a page body, and then looks at rows, overlay and toasts.
class DynamicFeed : public ::testing::Test {
 protected:
  // This runs before open() builds the feed, so its first request already meets the scripted
  // transport and the list cache.
  void SetUp() override {
    MainStoryboard::registerScreens();
    LoginManager::sharedInstance().initWithStarId(AppLayerConstant::STAR_ID_OF_MXY());
    seams.useTransport(netLayer).useListCache();
  }
  // The login manager is shared by the whole process, so a user left in it would reach the next
  // test. The screen is taken down next, and pending work then runs while the fixture's members
  // still exist.
  void TearDown() override {
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }
  // May be called again in one test once the earlier root has been removed; feed then points to
  // the new controller. The fixture itself never deletes feed.
  void open() {
    feed = new DynamicViewController;
    screen.window().setRootViewController(new NavigationController(feed));
    screen.advance(500);
  }
  // Needs a request already waiting. The 600 ms afterwards let the list and overlay settle before
  // a test looks at them.
  void answer(const QByteArray& body) {
    netLayer->answerPending(ScriptedNetLayer::body(body));
    screen.advance(600);
  }
  int rows() const { return feed->tableView()->numberOfRowsInSection(0); }
  // Reading the overlay moves the clock by 300 ms, so a change under way can finish. Checks that
  // depend on exact times have to allow for that.
  int overlay() {
    screen.advance(300);
    return feed->preloadViewController()->type();
  }
  QStringList toasts() {
    return shownToasts(&screen.window());
  }
  // Takes the parameters of all requests sent so far, without filtering by address. Tests
  // therefore look at the first or last entry, or compare the count before and after a step.
  QList<QVariantMap> starPostRequests() const {
    QList<QVariantMap> params;
    for (const auto& request : netLayer->sentRequests()) params << request.httpParams;
    return params;
  }

  // An empty list cache: a new one over empty folders, since a list cache reads its archives when made.
  ScopedFreshAppFolders folders;
  // Declared after folders, so it is made once they are in place and destroyed before they go.
  ScopedFreshSingleton<CacheManageSingleton> listCache;
  ScreenFixture screen;
  ScopedDynamicCellImageLoader images;
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams seams;
  DynamicViewController* feed = nullptr;
};

TEST_F(DynamicFeed, AFirstShowWithoutCacheLoadsThenShowsTheEmptyViewWithThePublishButtonOverIt) {
  // The star logs in before the feed is built, so the button has to show without any login change
  // to prompt it.
  LoginManager::sharedInstance().setLatestLoginNetRespondBean(userWithId(AppLayerConstant::STAR_ID_OF_MXY()));
  open();
  EXPECT_EQ(overlay(), PreloadTypeEnumLoading);
  ASSERT_EQ(netLayer->sentRequests().size(), 1);
  EXPECT_FALSE(starPostRequests().first().contains("forward")) << "nothing cached: no anchor";
  answer(pageBody({}, true));
  EXPECT_EQ(overlay(), PreloadTypeEnumEmpty);
  EXPECT_EQ(rows(), 0);
  QWidget* publish = feed->publishPostsView();
  ASSERT_NE(publish, nullptr);
  EXPECT_TRUE(publish->isVisible());
  EXPECT_EQ(publish->size(), QSize(115, 115));
  // QRect::bottom() is the last row inside the rectangle, one less than the true edge, hence the
  // extra 1. In a view 600 high, a button whose bottom() is 575 leaves 600 - 575 - 1 = 24 points.
  // The right edge below works the same way.
  EXPECT_EQ(feed->view()->height() - publish->geometry().bottom() - 1, 24);
  EXPECT_EQ(feed->view()->width() - publish->geometry().right() - 1, 15);
  const QImage shot(screen.saveScreenshot("star-feed-empty-with-publish"));
  ASSERT_FALSE(shot.isNull());
  QWidget* mainButton = reinterpret_cast<QWidget*>(feed->publishPostsAnimationViewController()->publishImageView());
  const QPoint centre = mainButton->mapTo(&screen.window(), mainButton->rect().center());
  // The screenshot has two pixels to a point, so the centre is doubled. The 30 pixels added then
  // move the probe 15 points to the right of it.
  const QColor drawn = shot.pixelColor(centre * 2 + QPoint(30, 0));
  EXPECT_GT(drawn.blue() - drawn.red(), 100) << "the blue button is drawn over the empty view";
}

TEST_F(DynamicFeed, EachTopicTypeTakesItsCellAndRowHeight) {
  open();
  // Types 9 and 0 stand between known ones, and t0 even has a picture, so a row that wrongly
  // showed its post would be taller than a point. v4 repeats the voice type with isTop set.
  answer(pageBody({{"t1", 1, 1}, {"t2", 2, 0}, {"v3", 3}, {"t9", 9, 0}, {"t0", 0, 1}, {"v4", 3, 0, true}}, true));
  EXPECT_EQ(overlay(), PreloadTypeEnumContent);
  ASSERT_EQ(rows(), 6);
  TableView* table = feed->tableView();
  enum RowKind { Text, Voice, Nothing };
  // Text rows are measured; a voice row is 269 points, pinned or not; another type a 1-point row.
  const struct {
    int row;
    RowKind kind;
    // Not compared for Text rows, where 0 just fills the field.
    qreal height;
  } expected[] = {{0, Text, 0}, {1, Text, 0}, {2, Voice, 269}, {3, Nothing, 1}, {4, Nothing, 1}, {5, Voice, 269}};
  for (const auto& row : expected) {
    SCOPED_TRACE(row.row);
    // Scrolling to the row first gets it measured; far from the visible part, the table may still
    // give its estimate.
    table->scrollToRowAtIndexPath({0, row.row}, TableViewScrollPositionTop, false);
    screen.advance(50);
    const qreal height = table->rectForRowAtIndexPath({0, row.row}).height();
    // Any row's cell, as the table asks for it; a cell asked for outside a layout pass is the test's.
    TableViewCell* cell = table->cellForRowAtIndexPath({0, row.row});
    if (!cell) {
      cell = table->dataSource()->tableViewCellForRowAtIndexPath(table, {0, row.row});
      ASSERT_NE(cell, nullptr) << "every row has a cell";
      // A cell without a parent has no owner yet. As a child of the feed's view it is deleted with
      // that view, while a cell that has a parent is left where it is.
      if (!cell->parentWidget()) {
        cell->hide();
        cell->setParent(feed->view());
      }
    }
    switch (row.kind) {
      case Text: {
        auto* text = qobject_cast<DynamicTableViewCell*>(cell);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->contentLable()->text(), feed->starList().at(row.row)->dynamicPostsContent());
        EXPECT_GT(height, 100) << "a measured row, never a 1-point one";
        EXPECT_EQ(text->dynamicDetailedlyType(), 0) << "the comment-and-share bar";
        break;
      }
      case Voice:
        ASSERT_NE(qobject_cast<DynamicVoiceTableViewCell*>(cell), nullptr);
        EXPECT_EQ(height, row.height);
        break;
      case Nothing:
        EXPECT_EQ(height, row.height);
        EXPECT_EQ(qobject_cast<DynamicVoiceTableViewCell*>(cell), nullptr);
        // Either a plain cell or an unfilled text cell will do for such a row, as long as no view
        // model is attached.
        if (auto* text = qobject_cast<DynamicTableViewCell*>(cell)) {
          EXPECT_EQ(text->viewModel(), nullptr) << "nothing of the post shows";
        }
        break;
    }
  }
}

TEST_F(DynamicFeed, ALongFeedMeasuresPostsAsTheyComeNearAndScrollsOntoTheirTrueTops) {
  open();
  QList<FeedPost> posts;
  // Pictures cycle through 0, 1 and 2, so the row heights differ and a position worked out from
  // the estimate alone would drift from the true one.
  for (int i = 0; i < 300; ++i) posts.append({QString("p%1").arg(i), 1, i % 3});
  answer(pageBody(posts, true));
  ASSERT_EQ(rows(), 300);
  TableView* table = feed->tableView();
  ASSERT_GT(table->estimatedRowHeight(), 0);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 299}).height(), table->estimatedRowHeight()) << "far below: not measured yet";
  EXPECT_LT(feed->starList().madeCount(), 50) << "rows are made as they come near, not all 300 at once";

  table->scrollToRowAtIndexPath({0, 200}, TableViewScrollPositionTop, false);
  screen.advance(50);
  const QRectF row = table->rectForRowAtIndexPath({0, 200});
  // The rows above were not all measured before the jump, so the offset must agree with the row's
  // top as it stands after measuring.
  EXPECT_EQ(table->contentOffset().y(), row.top());
  // One point below the offset must fall in row 200, which ties the hit test to the same row
  // positions.
  EXPECT_EQ(table->indexPathForRowAtPoint(QPointF(10, table->contentOffset().y() + 1)), (IndexPath{0, 200}));
  auto* cell = qobject_cast<DynamicTableViewCell*>(table->cellForRowAtIndexPath({0, 200}));
  ASSERT_NE(cell, nullptr);
  // Row tops are fractional while a widget sits on whole points, so the top is rounded before
  // comparing.
  EXPECT_EQ(cell->y(), qRound(row.top()));
  EXPECT_EQ(cell->contentLable()->text(), feed->starList().at(200)->dynamicPostsContent());
  // 200 % 3 and 197 % 3 are both 2, so both posts have two pictures, and their texts are equally
  // long.
  EXPECT_EQ(row.height(), table->rectForRowAtIndexPath({0, 197}).height()) << "measured like the post with as many pictures";
}

TEST_F(DynamicFeed, LoadMoreAsksForOlderPostsFromTheCachedAnchorAndAppendsThem) {
  open();
  QList<FeedPost> first;
  // Rows 2, 5 and 8 are voice posts and the rest text, with 0 to 3 pictures, so the page mixes row
  // heights.
  for (int i = 0; i < 10; ++i) first << FeedPost{QStringLiteral("s%1").arg(i), i % 3 == 2 ? 3 : 1, i % 4};
  answer(pageBody(first, false));
  ASSERT_EQ(rows(), 10);
  EXPECT_FALSE(feed->binder()->loadMoreFooter()->isHidden());
  // Runs the command directly, so the request does not depend on scrolling to the footer.
  feed->viewModel()->requestDynamicCommand().execute(ListRequestDirectionEnumMore);
  screen.advance(50);
  const QVariantMap more = starPostRequests().last();
  EXPECT_EQ(more.value("forward").toString(), "false");
  // The anchor is the oldest post of the first page: s9 at index 9, nine hours before the newest.
  EXPECT_EQ(more.value("time").toLongLong(), kNewestPostTime - 9 * 3600 * 1000);
  // Starting at index 10 keeps s10 older than s9, so the new posts belong at the end.
  answer(pageBody({{"s10", 1, 2}, {"s11", 3}}, true, 10));
  EXPECT_EQ(rows(), 12);
  EXPECT_EQ(feed->starList().last()->dynamicPostsId(), "s11");
  EXPECT_TRUE(feed->binder()->loadMoreFooter()->isHidden());
}

TEST_F(DynamicFeed, AFailureWithoutCachedPostsShowsRetryAndAToastButOverCachedPostsNeither) {
  open();
  answer(kFailedAnswer);
  EXPECT_EQ(overlay(), PreloadTypeEnumReload);
  EXPECT_EQ(toasts(), QStringList{"服务器开小差了"});
  // Lets the first toast go away; otherwise the check for no toast further down could still find
  // it.
  screen.advance(3000);

  // Retry: loading, then rows.
  feed->binder()->reload();
  EXPECT_EQ(overlay(), PreloadTypeEnumLoading);
  // Not the last page, so there is still something for the load-more request below to ask for.
  answer(pageBody({{"a", 1}, {"b", 3}}, false));
  EXPECT_EQ(overlay(), PreloadTypeEnumContent);
  feed->viewModel()->requestDynamicCommand().execute(ListRequestDirectionEnumMore);
  // With two posts on screen the failure must change nothing visible: the content stays, no toast
  // comes and both rows remain.
  answer(kFailedAnswer);
  EXPECT_EQ(overlay(), PreloadTypeEnumContent);
  EXPECT_TRUE(toasts().isEmpty());
  EXPECT_EQ(rows(), 2);
}

TEST_F(DynamicFeed, CachedPostsShowAtOnceWhileARefreshRunsBehindThem) {
  open();
  answer(pageBody({{"a", 1}, {"b", 1}, {"c", 3}}, true));
  // Takes down the first feed while the fixture's list cache lives on, so the posts can reach the
  // second feed only through the cache.
  screen.window().setRootViewController(nullptr);
  screen.clock().runPending();
  // This time no answer is given, so the three rows seen below come from the cache while the
  // request still waits.
  open();
  EXPECT_EQ(overlay(), PreloadTypeEnumContent);
  EXPECT_EQ(rows(), 3);
  EXPECT_EQ(starPostRequests().last().value("forward").toString(), "true") << "a refresh from the newest cached post";
}

// Where each way into a post leads: a row opens the detail as the star's post without the comment
// input; a comment button opens it with the input, a voice post's as a voice post; the star's avatar
// opens the star's home page, anyone else's nothing.
// The detail's comment input is up over it.
bool inputIsUp(DetailViewController* detail) {
  // The input controller may be absent, so that is checked first. One that exists counts as up
  // only while something presents it.
  return detail->commentsInputViewController() && detail->commentsInputViewController()->presentingViewController();
}

TEST_F(DynamicFeed, RowsCommentsAndAvatarsOpenTheirScreens) {
  LoginManager::sharedInstance().setLatestLoginNetRespondBean(userWithId("10086"));
  open();
  answer(pageBody({{"text", 1, 1}, {"voice", 3}}, true));
  ASSERT_EQ(rows(), 2);
  NavigationController* navigation = feed->navigationController();
  // Null when the top screen is not a detail, so the checks for non-null also prove that the tap
  // opened one.
  const auto topDetail = [&]() { return qobject_cast<DetailViewController*>(navigation->topViewController()); };
  // The wait after the pop lets the feed settle on top again before the next tap.
  const auto back = [&] {
    navigation->popToRootViewControllerAnimated(false);
    screen.advance(600);
  };

  // A voice row tapped beside its clip: still the star's post.
  auto* voiceCell = static_cast<DynamicVoiceTableViewCell*>(feed->tableView()->cellForRowAtIndexPath({0, 1}));
  screen.tap(voiceCell->timeLabel(), voiceCell->timeLabel()->rect().center());
  screen.advance(600);
  ASSERT_NE(topDetail(), nullptr);
  EXPECT_EQ(topDetail()->detailViewModel()->detailViewModelType(), DetailViewModelTypeEnumStar);
  EXPECT_FALSE(inputIsUp(topDetail()));
  back();

  // The voice row's comment button lies at the list's end, where the footer asks for the next
  // page: the server has no more.
  const qsizetype sent = starPostRequests().size();
  feed->tableView()->setContentOffset(feed->tableView()->maximumOffset());
  screen.advance(50);
  ASSERT_EQ(starPostRequests().size(), sent + 1) << "the footer asks for the next page, once";
  EXPECT_EQ(starPostRequests().last().value("forward").toString(), "false");
  // An empty last page leaves the two rows alone and hides the footer, so the scrolling below does
  // not ask for more.
  answer(pageBody({}, true, 2));
  ASSERT_EQ(rows(), 2);
  EXPECT_TRUE(feed->binder()->loadMoreFooter()->isHidden());

  struct {
    int row;
    DetailViewModelTypeEnum kind;
  } comments[] = {{0, DetailViewModelTypeEnumStar}, {1, DetailViewModelTypeEnumVoice}};
  for (const auto& comment : comments) {
    SCOPED_TRACE(comment.row);
    // The voice row's bar closes its row, below the first screen.
    feed->tableView()->scrollToRowAtIndexPath({0, comment.row}, TableViewScrollPositionTop, false);
    screen.advance(50);
    TableViewCell* cell = feed->tableView()->cellForRowAtIndexPath({0, comment.row});
    // The casts rely on the page answered above: row 0 is the text post and row 1 the voice post,
    // and each kind of cell has its own comment button.
    Button* button = comment.row == 0 ? static_cast<DynamicTableViewCell*>(cell)->commentButton()
                                      : static_cast<DynamicVoiceTableViewCell*>(cell)->nomarlCommentButton();
    screen.tap(button, button->rect().center());
    screen.advance(600);
    ASSERT_NE(topDetail(), nullptr);
    EXPECT_EQ(topDetail()->detailViewModel()->detailViewModelType(), comment.kind);
    EXPECT_TRUE(inputIsUp(topDetail())) << "the detail opens with its comment input";
    back();
  }

  // The loop ended on the voice row, so the text row is brought back on screen before its avatar
  // is tapped.
  feed->tableView()->scrollToRowAtIndexPath({0, 0}, TableViewScrollPositionTop, false);
  screen.advance(50);
  auto* text = static_cast<DynamicTableViewCell*>(feed->tableView()->cellForRowAtIndexPath({0, 0}));
  QWidget* avatar = reinterpret_cast<QWidget*>(text->avatarImageView());
  screen.tap(avatar, avatar->rect().center());
  screen.advance(600);
  EXPECT_NE(qobject_cast<StarViewController*>(navigation->topViewController()), nullptr);
}

TEST_F(DynamicFeed, OnlyTheStarsOwnAccountSeesThePublishButtonAndItFollowsLoginAndLogout) {
  open();
  answer(pageBody({{"a", 1}}, true));
  QWidget* publish = feed->publishPostsView();
  ASSERT_NE(publish, nullptr);
  EXPECT_FALSE(publish->isVisible()) << "a visitor";
  // The feed stays open through the login changes below and no time passes between them, so the
  // button must follow at once.
  LoginManager::sharedInstance().setLatestLoginNetRespondBean(userWithId("10086"));
  EXPECT_FALSE(publish->isVisible()) << "an ordinary fan";
  LoginManager::sharedInstance().setLatestLoginNetRespondBean(userWithId(AppLayerConstant::STAR_ID_OF_MXY()));
  EXPECT_TRUE(publish->isVisible());
  // Over a feed with posts the closed button is 60 points wide; over the empty view it is 115.
  EXPECT_EQ(publish->size(), QSize(60, 60));
  LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
  EXPECT_FALSE(publish->isVisible());
}

TEST_F(DynamicFeed, LooksLikeAFeedOfEveryCellKindWithMarkedPostsAndTheOpenPublishButton) {
  LoginManager::sharedInstance().setLatestLoginNetRespondBean(userWithId(AppLayerConstant::STAR_ID_OF_MXY()));
  open();
  // By position the flags after the picture count are isTop, isDistillate and isMxyVisit: the
  // first post has the first and last set, the second just the middle one. Five pictures on the
  // last post give a row with more than the others.
  answer(pageBody({{"pinned", 1, 1, true, false, true}, {"featured", 2, 2, false, true}, {"voice", 3}, {"many", 1, 5}},
                  true));
  const QImage top(screen.saveScreenshot("star-feed-top"));
  ASSERT_FALSE(top.isNull());
  // The first row's picture: the loader's colour, not the feed's grey.
  auto* first = qobject_cast<DynamicTableViewCell*>(feed->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_NE(first, nullptr);
  QWidget* picture = reinterpret_cast<QWidget*>(first->contentImageView());
  const QPoint centre = picture->mapTo(&screen.window(), picture->rect().center());
  // The grey would mean that the picture is missing or not drawn yet. The point is doubled for the
  // screenshot's scale of 2.
  EXPECT_NE(top.pixelColor(centre * 2), QColor(0xF2, 0xF2, 0xF2));

  feed->tableView()->scrollToRowAtIndexPath({0, 2}, TableViewScrollPositionTop, false);
  screen.advance(100);
  ASSERT_FALSE(screen.saveScreenshot("star-feed-voice-and-strip").isEmpty());

  ImageView* mainButton = feed->publishPostsAnimationViewController()->publishImageView();
  // Measured in the window's coordinates, because the view holding the button grows to the
  // window's size when opened and a position inside it would change.
  const QPoint closedMainButton = mainButton->mapTo(&screen.window(), QPoint(0, 0));
  feed->publishPostsAnimationViewController()->tapPublishAcion();
  // Gives the opening 400 ms to finish before sizes and positions are read.
  screen.advance(400);
  EXPECT_EQ(feed->publishPostsView()->size(), screen.window().size()) << "open: the whole window's size";
  EXPECT_EQ(mainButton->mapTo(&screen.window(), QPoint(0, 0)), closedMainButton) << "the main button stays put";
  ASSERT_FALSE(screen.saveScreenshot("star-feed-publish-open").isEmpty());
}

}  // namespace
