/*
 * Checks the cache singleton through its public calls: merging answered pages into cached lists,
 * paging anchors, lookup by tag, comment drafts, the account reset, and the trip to disk and back.
 * The merge functions are static and change the list they are given, so those tests build their
 * own lists. The other tests work on the one shared instance, which outlives a test, so the
 * fixture empties the cache directory and reloads before each of them. Lists reached by getter, by
 * tag or through a map are filled in place, and later calls on the singleton see the items.
 */
#include "CoreLib/DomainBeans/Base/ListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/HomepageNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/TopicListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/TravelListNetRespondBean.h"
#include "CoreLib/Models/Notice.h"
#include "CoreLib/Models/Travel.h"
#include "CoreLib/DomainBeans/Conversation/MessageListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/NoticeListNetRespondBean.h"
#include "CoreLib/Models/Banner.h"
#include "CoreLib/Models/Message.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Services/Startup/ApplicationLifecycle.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Caches/CommentDrafts.h"
#include "CoreLib/Services/Storage/GlobalDataCacheForDisk.h"
#include "Platform/Runtime/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Sets just the two values the merge and anchor tests depend on: the id that identifies a post and
// the time that places it. Content stays unset unless a test adds it.
std::shared_ptr<Posts> post(const QString& id, qint64 createTime) {
  auto item = std::make_shared<Posts>();
  item->setPostsId(id);
  item->setCreateTime(createTime);
  return item;
}

std::shared_ptr<Topic> topic(const QString& id) {
  auto item = std::make_shared<Topic>();
  item->setTopicId(id);
  return item;
}

// "G:700" style: the id and createTime of each item, in order.
QStringList idsOf(const ListNetRespondBean& list) {
  // Collects ids in list order, so comparing the result checks both which items are present and
  // how they are arranged, but not their times.
  QStringList ids;
  for (const auto& item : list.listOf<Posts>()) ids << item->postsId();
  return ids;
}

// Builds an answer as the server would give it: newest item first, with its last-page flag. What
// that flag means depends on the direction of the request it is merged for.
std::shared_ptr<PostsListNetRespondBean> page(std::initializer_list<std::shared_ptr<Posts>> items, bool isLastPage) {
  auto bean = std::make_shared<PostsListNetRespondBean>();
  for (const auto& item : items) bean->appendItem(item);
  bean->setIsLastPage(isLastPage);
  return bean;
}

class CacheManageSingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: the directory is emptied, the version handling runs on the empty
    // directory, and only then does the singleton reload. Reloading first would bring back lists
    // archived by an earlier test.
    QDir(GlobalDataCacheForDisk::cacheDirectoryPath()).removeRecursively();
    GlobalDataCacheForDisk::newVersionUpgradeHandle();
    cache().reloadFromDevice();
  }
  static CacheManageSingleton& cache() { return CacheManageSingleton::sharedInstance(); }
};

// One row of the merge table. The answer is the same in each row, G then F, so a row varies only
// the cached list, the direction and the two last-page flags.
struct MergeCase {
  const char* name;
  QStringList cached;
  bool cachedIsLastPage;
  ListRequestDirectionEnum direction;
  bool answerIsLastPage;
  QStringList expected;
  bool expectedIsLastPage;
};

}  // namespace

// A refresh reads the answer's flag as "this page reaches the cached items". If it is true, the
// cached items stay behind the page and the cached flag is kept: E, D becomes G, F, E, D, still
// last page. If it is false, there may be a gap, so the page replaces the list and the flag
// becomes false. A request for more appends the page and takes over its flag.
TEST_F(CacheManageSingletonTest, AnchorMergeTable) {
  // Items are named by letter; later letters are newer (createTime = letter code).
  const MergeCase cases[] = {
      {"refresh joining an empty cache", {}, false, ListRequestDirectionEnumRefresh, true, {"G", "F"}, false},
      {"refresh joining the cached items", {"E", "D"}, true, ListRequestDirectionEnumRefresh, true, {"G", "F", "E", "D"}, true},
      {"refresh not joining replaces", {"E", "D"}, true, ListRequestDirectionEnumRefresh, false, {"G", "F"}, false},
      {"more on an empty cache", {}, false, ListRequestDirectionEnumMore, true, {"G", "F"}, true},
      {"more appends and takes the last-page flag", {"I", "H"}, false, ListRequestDirectionEnumMore, true, {"I", "H", "G", "F"}, true},
      {"more that is not the last page", {"I", "H"}, true, ListRequestDirectionEnumMore, false, {"I", "H", "G", "F"}, false},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.name);
    PostsListNetRespondBean cached;
    // The time is the letter's character code, so E is 69 and G is 71. The answer is thus newer
    // than the cached E, D of the refresh rows and older than the I, H of the rows asking for
    // more.
    for (const QString& id : c.cached) cached.appendItem(post(id, id.at(0).unicode()));
    cached.setIsLastPage(c.cachedIsLastPage);
    const auto answer = page({post("G", 'G'), post("F", 'F')}, c.answerIsLastPage);
    // The merge changes the cached bean itself, so the expectations read from it afterwards. The
    // request bean is there to carry the direction.
    CacheManageSingleton::incrementalUpdateList(cached, *answer, ListNetRequestBean(QString(), c.direction));
    EXPECT_EQ(idsOf(cached), c.expected);
    EXPECT_EQ(cached.isLastPage(), c.expectedIsLastPage);
  }
}

// A screen may keep a pointer to a listed post while a page brings that post again. The merge has
// to put the new values into the old instance and list that one, or the screen would show a post
// that no longer gets updates.
TEST_F(CacheManageSingletonTest, APageRepeatingACachedItemKeepsTheInstanceAScreenHolds) {
  struct RepeatCase {
    const char* name;
    ListRequestDirectionEnum direction;
    bool answerIsLastPage;
    QStringList expected;
  };
  // Cached F, E, D; a screen holds E. The page repeats E with new values and a time far outside
  // the cached stretch (the server moved it), and brings X.
  const RepeatCase cases[] = {
      {"joining refresh", ListRequestDirectionEnumRefresh, true, {"X", "E", "F", "D"}},
      {"refresh that replaces", ListRequestDirectionEnumRefresh, false, {"X", "E"}},
      {"older page", ListRequestDirectionEnumMore, true, {"F", "D", "X", "E"}},
  };
  for (const RepeatCase& c : cases) {
    SCOPED_TRACE(c.name);
    PostsListNetRespondBean cached;
    const auto held = post("E", 500);
    held->setContent("before");
    for (const auto& item : {post("F", 600), held, post("D", 400)}) cached.appendItem(item);
    // A refresh brings E as newer than the cached items, 900 against 600 at most. An older page
    // brings it below them, 100 against 400 at least. Neither value may reach the held post.
    const auto repeated = post("E", c.direction == ListRequestDirectionEnumMore ? 100 : 900);
    repeated->setContent("after");
    CacheManageSingleton::incrementalUpdateList(cached, *page({post("X", 800), repeated}, c.answerIsLastPage),
                                                ListNetRequestBean(QString(), c.direction));
    EXPECT_EQ(idsOf(cached), c.expected);
    // This compares pointers, so an equal copy in the same position would fail. The position comes
    // from the expected order: 1 for both refreshes and 3 for the older page.
    EXPECT_EQ(cached.list().at(c.expected.indexOf("E")), held) << "the screen's instance stays the listed one";
    EXPECT_EQ(held->content(), "after");
    EXPECT_EQ(held->createTime(), 500) << "a post keeps its place in time";
  }
}

// Messages differ from posts here: the held instance is kept as well, but its time follows the
// answer, from 100 to 200, together with its text.
TEST_F(CacheManageSingletonTest, ARepeatedMessageTakesEveryValueOfTheAnswer) {
  const auto message = [](const QString& id, qint64 createTime, const QString& text) {
    auto item = std::make_shared<Message>();
    item->setMessageId(id);
    item->setCreateTime(createTime);
    item->setCommentContent(text);
    return item;
  };
  MessageListNetRespondBean cached;
  const auto held = message("m1", 100, "before");
  cached.appendItem(held);
  MessageListNetRespondBean answer;
  answer.appendItem(message("m2", 300, "new"));
  answer.appendItem(message("m1", 200, "after"));
  answer.appendItem(message("m1", 200, "again"));  // a page that repeats itself shows the item once
  answer.setIsLastPage(true);
  CacheManageSingleton::incrementalUpdateList(cached, answer, ListNetRequestBean(QString(), ListRequestDirectionEnumRefresh));
  // Three answered items and one cached item come down to two entries, m2 and m1. The assertion
  // stops the test before index 1 is read from a shorter list.
  ASSERT_EQ(cached.list().size(), 2);
  EXPECT_EQ(cached.list().at(1), held);
  // Of the two copies of m1 within the page, the first one counts: the text is "after", not
  // "again".
  EXPECT_EQ(held->commentContent(), "after");
  EXPECT_EQ(held->createTime(), 200);
}

// Lists paged by offset have no direction to consider: the answer goes behind the cached items and
// its last-page flag replaces the cached one.
TEST_F(CacheManageSingletonTest, OffsetMergeAppendsAndTakesTheLastPageFlag) {
  TopicListNetRespondBean cached;
  cached.appendItem(topic("1"));
  TopicListNetRespondBean answer;
  answer.appendItem(topic("2"));
  answer.setIsLastPage(true);
  CacheManageSingleton::updateList(cached, answer);
  ASSERT_EQ(cached.list().size(), 2);
  EXPECT_TRUE(cached.isLastPage());
}

// An anchor is the creation time sent with the next request. Direction 0 takes the first item's
// time, here 300, while 1 and 2 both take the last item's, here 100. An empty list gives an empty
// text, which a caller has to accept as "no anchor yet".
TEST_F(CacheManageSingletonTest, AnchorsAreTheFirstOrLastItemsTimeAsText) {
  EXPECT_EQ(cache().listAnchorIdByTag(CacheTagEnumNewsPostsList, 0), QString());
  cache().newsPostsList()->appendItem(post("A", 300));
  cache().newsPostsList()->appendItem(post("B", 100));
  EXPECT_EQ(cache().listAnchorIdByTag(CacheTagEnumNewsPostsList, 0), "300");
  EXPECT_EQ(cache().listAnchorIdByTag(CacheTagEnumNewsPostsList, 1), "100");
  EXPECT_EQ(cache().listAnchorIdByTag(CacheTagEnumNewsPostsList, 2), "100");
  // The homepage is not a list of timed items, so its tag has no anchor.
  EXPECT_EQ(cache().listAnchorIdByTag(CacheTagEnumHomepage, 0), QString());

  EXPECT_EQ(cache().listAnchorIdByTag(CacheTagEnumTopicPostsList, 0, "t1"), QString());
  // Asking for a topic's posts by id creates the list when there is none, and the next call finds
  // the item in it. The time is larger than 32 bits can hold, so the anchor must be formed from
  // the full 64-bit value.
  cache().cacheByTag(CacheTagEnumTopicPostsList, "t1")->appendItem(post("C", 1700000000000));
  EXPECT_EQ(cache().listAnchorIdByTag(CacheTagEnumTopicPostsList, 1, "t1"), "1700000000000");
}

// Looking up a tag and asking whether it has a cache are separate questions: a list can exist and
// still count as no cache because it is empty.
TEST_F(CacheManageSingletonTest, TagsAnswerWhatTheyName) {
  EXPECT_EQ(cache().cacheByTag(CacheTagEnumHomepage), nullptr);
  EXPECT_FALSE(cache().isHasCacheByTag(CacheTagEnumHomepage));
  EXPECT_EQ(cache().cacheByTag(CacheTagEnumFansPostsList), cache().fansPostsList());
  // A topic's posts can't be found without the topic's id, and an unknown tag such as 99 has no
  // list. Both give null, which callers must check before use.
  EXPECT_EQ(cache().cacheByTag(CacheTagEnumTopicPostsList), nullptr);
  EXPECT_EQ(cache().cacheByTag(99), nullptr);

  const auto topicPosts = cache().cacheByTag(CacheTagEnumTopicPostsList, "t9");
  ASSERT_NE(topicPosts, nullptr);
  // The second lookup has to return the list created by the first. A new list each time would lose
  // whatever had been appended.
  EXPECT_EQ(cache().cacheByTag(CacheTagEnumTopicPostsList, "t9"), topicPosts);
  topicPosts->appendItem(post("A", 1));
  // Posts cached for t9 don't count for the tag alone; the id is needed here too.
  EXPECT_FALSE(cache().isHasCacheByTag(CacheTagEnumTopicPostsList));
  EXPECT_TRUE(cache().isHasCacheByTag(CacheTagEnumTopicPostsList, "t9"));

  EXPECT_FALSE(cache().isHasCacheByTag(CacheTagEnumFollowedTopicList));
  // The list is already there although the check above said there is no cache. One item is enough
  // to change that answer.
  std::static_pointer_cast<ListNetRespondBean>(cache().cacheByTag(CacheTagEnumFollowedTopicList))->appendItem(topic("1"));
  EXPECT_TRUE(cache().isHasCacheByTag(CacheTagEnumFollowedTopicList));
  EXPECT_EQ(cache().cachedItemCountByTag(CacheTagEnumFollowedTopicList), 1);

  cache().fansPostsList()->appendItem(post("F", 1));
  cache().clearCacheByTag(CacheTagEnumFansPostsList);  // only the account reset empties it
  EXPECT_TRUE(cache().isHasCacheByTag(CacheTagEnumFansPostsList));
  cache().clearFansPostsList();
  EXPECT_FALSE(cache().isHasCacheByTag(CacheTagEnumFansPostsList));
}

// Drafts are stored per key, and a second write to A replaces the first. After B is cleared it
// reads as empty text, just like a key that was never written, while A is untouched.
TEST_F(CacheManageSingletonTest, KeepsACommentDraftPerKeyAndAnEmptyTextForgetsOnlyItsKey) {
  cache().setUnSubmitComment("first", "A");
  cache().setUnSubmitComment("second", "B");
  EXPECT_EQ(cache().unSubmitCommentByPostsId("A"), "first");
  EXPECT_EQ(cache().unSubmitCommentByPostsId("B"), "second");
  cache().setUnSubmitComment("first again", "A");
  EXPECT_EQ(cache().unSubmitCommentByPostsId("A"), "first again");
  cache().setUnSubmitComment("", "B");
  EXPECT_EQ(cache().unSubmitCommentByPostsId("B"), QString());
  EXPECT_EQ(cache().unSubmitCommentByPostsId("A"), "first again");
  cache().setUnSubmitComment(QString(), "C");  // ignored, the store stays usable
  EXPECT_EQ(cache().unSubmitCommentByPostsId("A"), "first again");
}

// The store holds a fixed number of drafts and drops the one written longest ago, so a forgotten
// draft costs the user the oldest text and not the newest.
TEST_F(CacheManageSingletonTest, CommentDraftsAreBoundedAndTheLeastRecentGoesFirst) {
  const int capacity = CommentDrafts::kCapacity;
  // Writing as many different keys as the store can hold pushes out any drafts left by other
  // tests, so the starting state is known: keys 0 to capacity - 1, with 0 the oldest.
  for (int i = 0; i < capacity; ++i) cache().setUnSubmitComment(QStringLiteral("text %1").arg(i), QString::number(i));
  // Writing the oldest again makes it the most recent: key 1 is now the oldest.
  cache().setUnSubmitComment("text 0 again", "0");
  // This key is one more than fits. Since 0 was just rewritten, key 1 has to go, and its
  // neighbours 0 and 2 must still be there.
  cache().setUnSubmitComment("one too many", "new");
  EXPECT_EQ(cache().unSubmitCommentByPostsId("1"), QString()) << "the least recent is forgotten";
  EXPECT_EQ(cache().unSubmitCommentByPostsId("0"), "text 0 again");
  EXPECT_EQ(cache().unSubmitCommentByPostsId("2"), "text 2");
  EXPECT_EQ(cache().unSubmitCommentByPostsId(QString::number(capacity - 1)), QStringLiteral("text %1").arg(capacity - 1));
  EXPECT_EQ(cache().unSubmitCommentByPostsId("new"), "one too many");
}

// Switching accounts must not show one user's fans posts, messages or followed topics to the next.
// Public news stays, and so do comment drafts.
TEST_F(CacheManageSingletonTest, AccountResetClearsOnlyWhatBelongsToTheUser) {
  cache().fansPostsList()->appendItem(post("F", 1));
  cache().newsPostsList()->appendItem(post("N", 1));
  cache().messageList()->appendItem(std::make_shared<Message>());
  // The topic is kept in a variable because the reset changes the follow state on the topic object
  // itself, which the checks below read directly.
  const auto hot = topic("1");
  hot->setTopicFollowStateEnum(TopicFollowStateEnumFollowed);
  cache().topicListMap().value(CacheTagEnumHotTopicList)->appendItem(hot);
  cache().topicListMap().value(CacheTagEnumFollowedTopicList)->appendItem(topic("1"));
  cache().setUnSubmitComment("draft", "N");

  cache().changeAccountClear();

  EXPECT_FALSE(cache().isHasCacheByTag(CacheTagEnumFansPostsList));
  EXPECT_FALSE(cache().isHasCacheByTag(CacheTagEnumMessageList));
  EXPECT_FALSE(cache().isHasCacheByTag(CacheTagEnumFollowedTopicList));
  EXPECT_EQ(hot->topicFollowStateEnum(), TopicFollowStateEnumNotFollowed);
  EXPECT_FALSE(hot->isFollowed());
  EXPECT_TRUE(cache().isHasCacheByTag(CacheTagEnumNewsPostsList));
  EXPECT_EQ(cache().unSubmitCommentByPostsId("N"), "draft");
}

// Fills the lists through the same accessors the app uses, triggers the write, checks the
// directory, and then reloads so that the remaining checks see what came from the files.
TEST_F(CacheManageSingletonTest, EveryArchivedTagSurvivesAStoreAndReload) {
  auto homepage = std::make_shared<HomepageNetRespondBean>();
  cache().setHomepageNetRespondBean(homepage);
  cache().newsPostsList()->appendItem(post("N", 3));
  cache().imagesPostsList()->appendItem(post("I", 3));
  cache().starPostsList()->appendItem(post("S", 3));
  cache().fansPostsList()->appendItem(post("F", 3));
  // The flag is set on this one list to show that an archive carries the last-page state as well
  // as the items.
  cache().fansPostsList()->setIsLastPage(true);
  cache().cacheByTag(CacheTagEnumTopicPostsList, "t1")->appendItem(post("T", 3));
  auto message = std::make_shared<Message>();
  message->setMessageId("m1");
  cache().messageList()->appendItem(message);
  // The month key in the JSON is in milliseconds, 1700000000000, but the month list is read in
  // seconds, so the checks below look for 1700000000.
  auto travel = makeModel<TravelListNetRespondBean>(QJsonDocument::fromJson(
      R"({"list":{"1700000000000":[{"id":"tr1","time":1700000500000}]}})").object());
  travel->sortTravel();
  cache().setTravelListNetRespondBean(travel);
  auto notice = std::make_shared<Notice>();
  // The time doubles as the proof of the round trip: after the reload, the notice list's anchor
  // must read "77".
  notice->setCreateTime(77);
  cache().noticeList()->appendItem(notice);
  auto banner = std::make_shared<Banner>();
  banner->setContent("banner text");
  // The banners are put in under the plain map key 1 and read back below through the post bar tag,
  // so the two must mean the same entry.
  cache().bannerListMap()[1] = {banner};
  cache().topicListMap().value(CacheTagEnumHotTopicList)->appendItem(topic("1"));

  // The application quitting is one of the moments the cache is written.
  NotificationCenter::defaultCenter().postNotification(
      Notification{ApplicationLifecycle::UIApplicationWillTerminateNotification, nullptr, {}});
  // One file per archived list, named by its key (the star posts' head beside the list), beside the
  // version marker; nothing else.
  const QStringList keys = {"Homepage",      "TravelList",    "NewsPostsList",  "ImagesPostsList",
                            "StarPostsList", "StarPostsListHead", "FansPostsList", "TopicPostsList",
                            "MessageList",   "NoticeList",    "BannerList"};
  // Eleven keys plus the version marker make twelve files. Checking the count as well as the names
  // catches an archive nobody expected. The file for the star posts' head is required although
  // this test sets no head.
  const QStringList files = QDir(GlobalDataCacheForDisk::cacheDirectoryPath()).entryList(QDir::Files);
  for (const QString& key : keys) EXPECT_TRUE(files.contains(key)) << key.toStdString();
  EXPECT_EQ(files.size(), keys.size() + 1) << files.join(' ').toStdString();
  // The reload replaces the lists in memory. Without it, the checks below would pass on the
  // objects filled above even if nothing had been written.
  cache().reloadFromDevice();

  EXPECT_NE(cache().homepageNetRespondBean(), nullptr);
  ASSERT_NE(cache().travelListNetRespondBean(), nullptr);
  EXPECT_EQ(cache().travelListNetRespondBean()->travelMonthList(), QList<qint64>{1700000000});
  ASSERT_EQ(cache().travelListNetRespondBean()->travelListByMonth(1700000000).size(), 1);
  EXPECT_EQ(cache().listAnchorIdByTag(CacheTagEnumNoticeList, 0), "77");
  EXPECT_EQ(idsOf(*cache().newsPostsList()), QStringList{"N"});
  EXPECT_EQ(idsOf(*cache().imagesPostsList()), QStringList{"I"});
  EXPECT_EQ(idsOf(*cache().starPostsList()), QStringList{"S"});
  EXPECT_EQ(idsOf(*cache().fansPostsList()), QStringList{"F"});
  EXPECT_TRUE(cache().fansPostsList()->isLastPage());
  EXPECT_EQ(idsOf(*cache().cacheByTag(CacheTagEnumTopicPostsList, "t1")), QStringList{"T"});
  ASSERT_EQ(cache().messageList()->listOf<Message>().size(), 1);
  EXPECT_EQ(cache().messageList()->listOf<Message>().first()->messageId(), "m1");
  ASSERT_EQ(cache().bannerListByTag(CacheTagEnumPostBarBannerList).size(), 1);
  EXPECT_EQ(cache().bannerListByTag(CacheTagEnumPostBarBannerList).first()->content(), "banner text");
  // Topic lists are never written: every process starts them empty.
  EXPECT_FALSE(cache().isHasCacheByTag(CacheTagEnumHotTopicList));

  // A list that is no longer held leaves no file behind.
  cache().setHomepageNetRespondBean(nullptr);
  // The homepage file exists from the earlier write, so storing a null homepage has to remove it.
  // Merely skipping it would bring the old homepage back at the next reload.
  cache().storeAllCacheToDevice();
  EXPECT_FALSE(GlobalDataCacheForDisk::readArchive("Homepage").has_value());
  cache().reloadFromDevice();
  EXPECT_FALSE(cache().isHasCacheByTag(CacheTagEnumHomepage));
}

// Unreadable bytes and an empty archive must both leave the app able to start. The homepage
// becomes null, but the news list must be an empty list, because callers use it without a null
// check.
TEST_F(CacheManageSingletonTest, DamagedArchivesReadAsNothing) {
  GlobalDataCacheForDisk::writeArchive(QByteArray("not an archive"), "NewsPostsList");
  GlobalDataCacheForDisk::writeArchive(QByteArray(), "Homepage");
  cache().reloadFromDevice();
  EXPECT_EQ(cache().homepageNetRespondBean(), nullptr);
  ASSERT_NE(cache().newsPostsList(), nullptr);
  EXPECT_TRUE(cache().newsPostsList()->list().isEmpty());
  // The banner map has its keys 0, 1 and 2 even when no banner archive was read.
  EXPECT_EQ(cache().bannerListMap().keys(), (QList<qint64>{0, 1, 2}));
}
