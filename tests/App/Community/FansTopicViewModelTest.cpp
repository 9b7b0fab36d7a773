// The fans' and a topic's feed models over a scripted transport with the list cache on: the pinned
// merge, a topic without an id, and the fans' page requests by direction and anchor, with and without
// a user.

#include "FeedAnswers.h"

#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"

#include "App/Widgets/DynamicFeedRows.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Widgets/DynamicVoiceTableViewCell.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/FansViewModel.h"
#include "CoreLib/ViewModels/TopicViewModel.h"
#include "Platform/Runtime/Singleton.h"
#include "Platform/UI/TableViewDataSource.h"

#include <gtest/gtest.h>

namespace {

// Makes a new Posts object for each id, in the order given, with nothing but the id set. A pinned
// and a cached post of the same id are therefore equal by id but are two different objects, which
// the merge test relies on to tell the copies apart.
TopicViewModel::PostsList topicPostsOf(const QStringList& ids) {
  TopicViewModel::PostsList list;
  for (const QString& id : ids) {
    auto posts = std::make_shared<Posts>();
    posts->setPostsId(id);
    list << posts;
  }
  return list;
}

QStringList idsOfPosts(const TopicViewModel::PostsList& list) {
  QStringList ids;
  for (const auto& posts : list) ids << posts->postsId();
  return ids;
}

QStringList idsOfRows(const DynamicDetailedlyViewModelList& rows) {
  QStringList ids;
  for (const auto& row : rows) ids << row->dynamicPostsId();
  return ids;
}

// Each case merges a pinned list with a cached one and expects the pinned ids in their own order,
// then the cached ids that are not pinned, also in their own order. Pinned p, c over cached a, b,
// c, d, e gives p, c, then a, b, d, e: the cached c is dropped and p needs no cached copy.
TEST(TopicFeedMerge, PinnedPostsComeFirstAndHideTheirCachedCopies) {
  const struct {
    const char* name;
    QStringList pinned;
    QStringList cached;
    QStringList shown;
  } cases[] = {
      {"nothing pinned", {}, {"a", "b", "c"}, {"a", "b", "c"}},
      {"pinned, not cached", {"p"}, {"a", "b"}, {"p", "a", "b"}},
      {"pinned and cached", {"b"}, {"a", "b", "c"}, {"b", "a", "c"}},
      {"two pinned, one of five cached", {"p", "c"}, {"a", "b", "c", "d", "e"}, {"p", "c", "a", "b", "d", "e"}},
      {"every cached post pinned", {"b", "a"}, {"a", "b"}, {"b", "a"}},
      {"pinned only", {"p", "q"}, {}, {"p", "q"}},
      {"nothing at all", {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto pinned = topicPostsOf(c.pinned);
    const auto merged = TopicViewModel::margeTopicList(pinned, topicPostsOf(c.cached));
    EXPECT_EQ(idsOfPosts(merged), c.shown);
    // The elements are shared pointers, so this compares objects and not ids. A merge that moved
    // the cached b to the front would satisfy the id check above and fail here.
    for (int i = 0; i < pinned.size(); ++i) EXPECT_EQ(merged.at(i), pinned.at(i)) << "the pinned copy is the one shown";
  }
}

// One table fixes the cell, the emptiness and the height together, because they have to agree for
// each row. The same topic type differs by feed: type 3 is 269 high in the star feed whether
// pinned or not, but grows by 35 when pinned in the fans' feed (299 to 334) and in the topic feed
// (269 to 304). Type 0 is a text row in the topic feed alone, and an empty row is 1 high in the
// star feed and 0 in the other two.
TEST(FeedRowKinds, EachFeedGivesEveryTopicTypeACellOrAnEmptyRowAndItsHeight) {
  const QString text = QString::fromLatin1(DynamicTableViewCell::kIdentifier);
  const QString voice = QString::fromLatin1(DynamicVoiceTableViewCell::kIdentifier);
  const QString empty = QString::fromLatin1(DynamicFeedRows::kEmptyIdentifier);
  // Text rows report this constant in place of a fixed number, so a change that gives them a fixed
  // height shows up in the table.
  constexpr qreal measured = TableViewAutomaticDimension;
  const struct {
    DynamicTypeEnum feed;
    int topicType;
    bool pinned;
    QString cell;
    qreal height;
  } cases[] = {
      {DynamicTypeEnumStar, 0, false, empty, 1},    {DynamicTypeEnumStar, 1, false, text, measured},
      {DynamicTypeEnumStar, 2, false, text, measured}, {DynamicTypeEnumStar, 3, false, voice, 269},
      {DynamicTypeEnumStar, 3, true, voice, 269},    {DynamicTypeEnumStar, 9, false, empty, 1},
      {DynamicTypeEnumFans, 0, false, empty, 0},     {DynamicTypeEnumFans, 1, false, text, measured},
      {DynamicTypeEnumFans, 2, false, text, measured}, {DynamicTypeEnumFans, 3, false, voice, 299},
      {DynamicTypeEnumFans, 3, true, voice, 334},    {DynamicTypeEnumFans, 4, false, empty, 0},
      {DynamicTypeEnumTopic, 0, false, text, measured}, {DynamicTypeEnumTopic, 1, true, text, measured},
      {DynamicTypeEnumTopic, 2, false, text, measured}, {DynamicTypeEnumTopic, 3, false, voice, 269},
      {DynamicTypeEnumTopic, 3, true, voice, 304},   {DynamicTypeEnumTopic, 4, false, empty, 0},
      {DynamicTypeEnumTopic, 9, false, empty, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "feed " << c.feed << " topic type " << c.topicType << " pinned " << c.pinned);
    auto posts = std::make_shared<Posts>();
    posts->setPostsId(QStringLiteral("p"));
    // The table keeps plain ints, so the cast also lets through numbers such as 9 that have no
    // cell in these feeds and must end as an empty row.
    posts->setTopicType(TopicTypeEnum(c.topicType));
    posts->setIsTop(c.pinned);
    const DynamicDetailedlyViewModel row(c.feed, posts);
    EXPECT_EQ(DynamicFeedRows::reuseIdentifierForViewModel(row), c.cell);
    EXPECT_EQ(DynamicFeedRows::isEmptyRow(row), c.cell == empty);
    EXPECT_EQ(DynamicFeedRows::rowHeight(row), c.height);
    // The height can be asked of a row's view model or of a bare post plus its feed. Both
    // overloads are held to the same number so that they cannot drift apart.
    EXPECT_EQ(DynamicFeedRows::rowHeight(*posts, c.feed), c.height);
  }
}

// Members are built in the order declared and destroyed in reverse. The fresh list cache therefore
// exists before the screen, transport and seams, and is the last to go, while the seams go first,
// when the objects they were given are still alive.
class FeedModels : public ::testing::Test {
 protected:
  void SetUp() override {
    // The session is the process-wide LoginManager, passed as unowned because the fixture does not
    // own it.
    seams.useTransport(netLayer).useListCache().useSession(ScopedEngineSeams::unowned(LoginManager::sharedInstance()));
    // The fresh cache reads what an earlier client left on disk: these models start from nothing.
    CacheManageSingleton::sharedInstance().clearFansPostsList();
    // Emptying the whole map also means that a later contains() finds just the topics the test
    // itself has asked about.
    CacheManageSingleton::sharedInstance().topicPostsListMap().clear();
  }
  // LoginManager outlives the test, so a user left in it would be logged in for the next one.
  void TearDown() override { LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr); }
  // Expectations on a model belong after this call: the body is handed to the pending request, and
  // the clock then moves on so that the reply has been taken in.
  void answer(const QByteArray& body) {
    netLayer->answerPending(ScriptedNetLayer::body(body));
    screen.advance(100);
  }
  static void logIn() {
    auto user = std::make_shared<LoginNetRespondBean>();
    user->setUserId(QString::fromLatin1(FeedAnswers::kFanId));
    user->setToken(QStringLiteral("token-1"));
    user->setUserType(UserTypeEnumNormal);
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(user);
  }

  ScopedFreshSingleton<CacheManageSingleton> listCache;
  ScreenFixture screen;
  // The seams get this same object in SetUp. The test keeps its own pointer to script the answers
  // and to read what was sent.
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams seams;
};

// With no id set, the call must leave the list empty and add no entry under the empty key. The
// second half repeats it with id 4 and expects an entry, which shows that the first check passes
// because of the missing id and not because the call never reaches the cache.
TEST_F(FeedModels, ATopicWithoutAnIdNeverTouchesTheCache) {
  TopicViewModel model;
  model.cacheFromTopicList();
  EXPECT_TRUE(model.topicList().isEmpty());
  EXPECT_FALSE(model.isHasCache());
  EXPECT_FALSE(CacheManageSingleton::sharedInstance().topicPostsListMap().contains(QString()))
      << "the cache makes an entry for every id it is asked about";

  model.setTopicPostsID(QStringLiteral("4"));
  model.cacheFromTopicList();
  EXPECT_TRUE(CacheManageSingleton::sharedInstance().topicPostsListMap().contains(QStringLiteral("4")));
}

// Page and pinned posts come from two separate commands, and the list shown is the merge of their
// latest good answers. The steps depend on each other: fill the page, pin p and c, fail a refresh,
// then unpin everything.
TEST_F(FeedModels, PinnedAnswersReplaceThePinnedRowsAndAFailureChangesNothing) {
  TopicViewModel model;
  model.setTopicPostsID(QStringLiteral("4"));
  ASSERT_TRUE(model.requestTopicCommand().execute(ListRequestDirectionEnumRefresh));
  answer(FeedAnswers::postsPage({{"a"}, {"b"}, {"c"}, {"d"}, {"e"}}, true));
  ASSERT_TRUE(model.requestTopTopicCommand().execute(0));
  EXPECT_EQ(netLayer->sentRequests().last().httpParams.value("topicId").toString(), QStringLiteral("4"));
  answer(FeedAnswers::postsPage({{"p", 1, 0, true}, {"c", 1, 0, true}}, true));
  EXPECT_EQ(idsOfRows(model.topicList()), (QStringList{"p", "c", "a", "b", "d", "e"}));
  // The page sent c with isTop false and the pinned answer sent it with true, so the flag tells
  // which of the two copies sits at index 1.
  EXPECT_TRUE(model.topicList().at(1)->posts()->isTop()) << "the pinned copy of c";
  EXPECT_EQ(model.isLastPage(), CacheManageSingleton::sharedInstance().topicPostsListMap().value("4")->isLastPage());

  ASSERT_TRUE(model.requestTopicCommand().execute(ListRequestDirectionEnumRefresh));
  answer(FeedAnswers::failed(0, QStringLiteral("服务器开小差了")));
  // The refused refresh must leave both parts alone, the pinned p and c as well as the cached
  // posts behind them.
  EXPECT_EQ(idsOfRows(model.topicList()), (QStringList{"p", "c", "a", "b", "d", "e"})) << "a failed refresh";

  ASSERT_TRUE(model.requestTopTopicCommand().execute(0));
  // An empty page is still a successful answer, so it replaces the pinned rows with none, unlike
  // the failure above. The cached c had merely been hidden by its pinned copy and returns to third
  // place.
  answer(FeedAnswers::postsPage({}, true));
  EXPECT_EQ(idsOfRows(model.topicList()), (QStringList{"a", "b", "c", "d", "e"})) << "c back in its cache place";

  // Another model of the same topic: the cached posts, and nothing pinned until it is asked.
  TopicViewModel again;
  again.setTopicPostsID(QStringLiteral("4"));
  again.cacheFromTopicList();
  EXPECT_EQ(idsOfRows(again.topicList()), (QStringList{"a", "b", "c", "d", "e"}));
}

// A request carries an anchor when posts are cached: refresh sends the newest post's time with
// forward true, more sends the oldest post's time with forward false. The seed page holds a at
// 1765472400000 and b an hour earlier, so asking for more must send 1765468800000. With nothing
// cached, neither key is sent in either direction.
TEST_F(FeedModels, FansPagesAskByDirectionFromTheCachedAnchorWithOrWithoutAUser) {
  const struct {
    const char* name;
    bool loggedIn;
    bool cached;
    ListRequestDirectionEnum direction;
    const char* forward;  // null: no anchor at all
    qint64 time;
  } cases[] = {
      {"first page of a visitor", false, false, ListRequestDirectionEnumRefresh, nullptr, 0},
      {"first page, more", true, false, ListRequestDirectionEnumMore, nullptr, 0},
      {"newer than the newest cached", true, true, ListRequestDirectionEnumRefresh, "true", 1765472400000},
      {"older than the oldest cached", true, true, ListRequestDirectionEnumMore, "false", 1765472400000 - 3600 * 1000},
      {"older, a visitor", false, true, ListRequestDirectionEnumMore, "false", 1765472400000 - 3600 * 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cached list outlives the model of the previous case, so it is emptied before the next
    // model is made. The session keeps its user in the same way, which is why each case sets or
    // clears it.
    CacheManageSingleton::sharedInstance().clearFansPostsList();
    if (c.loggedIn) logIn();
    else LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
    FansViewModel model;
    if (c.cached) {
      // The seed is a refresh whatever direction the case tests, and its page is marked as not the
      // last, so there is more to ask for.
      ASSERT_TRUE(model.requestFansCommand().execute(ListRequestDirectionEnumRefresh));
      answer(FeedAnswers::postsPage({{"a"}, {"b"}}, false));
      ASSERT_EQ(model.fansList().size(), 2);
    }
    // One transport serves the whole loop and has also logged the seed request, so the test counts
    // from here and not from zero.
    const int sent = int(netLayer->sentRequests().size());
    ASSERT_TRUE(model.requestFansCommand().execute(c.direction));
    // The first request is still unanswered, so the second execute must be refused. The count
    // below confirms that the refused call sent nothing.
    EXPECT_FALSE(model.requestFansCommand().execute(c.direction)) << "one page at a time";
    ASSERT_EQ(netLayer->sentRequests().size(), sent + 1);
    const auto request = netLayer->sentRequests().last();
    EXPECT_TRUE(request.urlString.endsWith(QStringLiteral("followedtopicsactivities"))) << request.urlString.toStdString();
    EXPECT_EQ(request.httpMethod, QStringLiteral("PUT"));
    if (c.forward) {
      EXPECT_EQ(request.httpParams.value("forward").toString(), QString::fromLatin1(c.forward));
      EXPECT_EQ(request.httpParams.value("time").toLongLong(), c.time);
    } else {
      EXPECT_FALSE(request.httpParams.contains("forward"));
      EXPECT_FALSE(request.httpParams.contains("time"));
    }
    // For a visitor, a missing userId and an empty one both read as an empty string, so either
    // passes.
    EXPECT_EQ(request.httpParams.value("userId").toString(), c.loggedIn ? QString::fromLatin1(FeedAnswers::kFanId) : QString());
    answer(FeedAnswers::postsPage({{"c"}}, true));
    // The answer adds one post: two seeded rows become three, and an empty list becomes one.
    EXPECT_EQ(model.fansList().size(), c.cached ? 3 : 1) << "a refresh of the last page goes in front, more goes behind";
    // Cell and height are chosen by feed as well as topic type, so rows from both the seed and the
    // new page must carry the fans' type.
    for (const auto& row : model.fansList()) EXPECT_EQ(row->dynamicType(), DynamicTypeEnumFans);
  }
}

}  // namespace
