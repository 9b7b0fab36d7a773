/*
 * Checks what an answer from the server changes besides its own data: cached lists, the objects
 * inside them, the login record, the sign-in state and the posted notifications. Each test builds
 * an answer from JSON, or passes null, pairs it with the request it belongs to and hands both to
 * the cache singleton together with a user id and a sent order. The user id tells whether the
 * asker is still the one logged in, and the order tells which of two user records is newer. All
 * this state lives in process-wide singletons, so the fixture resets it around every test.
 */
#include "SessionTestSupport.h"

#include "CoreLib/DomainBeans/Account/GetUserInfoNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/LoginNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/SigninNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/SigninNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/BannerListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/BannerListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/FollowTopicNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/PostsDetailNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/PostsDetailNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/TopicListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/TopicListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/UnfollowTopicNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/CommentListNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/CommentListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/DeleteCommentNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/ReplyCommentNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/WriteCommentNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/FeedbackNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRespondBean.h"
#include "CoreLib/DomainBeans/Welfare/TipNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/HomepageNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/HomepageNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/StarHomePageDetailNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/StarHomePageDetailNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/DeleteCommentReplyNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/MessageListNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/MessageListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/NoticeListNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/NoticeListNetRespondBean.h"
#include "CoreLib/DomainBeans/Welfare/WelfarePropExchangeNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/WelfarePropExchangeNetRespondBean.h"
#include "CoreLib/Models/Banner.h"
#include "CoreLib/Models/WelfareActivity.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/Models/Comment.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/TipInfo.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Services/Session/SigninManage.h"

#include <gtest/gtest.h>

namespace {

// An empty TipInfo is attached at once because the tip tests read the total straight through
// tipInfo(), also on posts that must stay untouched at 0.
std::shared_ptr<Posts> post(const QString& id, const QString& topicId = QString()) {
  auto item = std::make_shared<Posts>();
  item->setPostsId(id);
  item->setTopicId(topicId);
  item->setTipInfo(std::make_shared<TipInfo>());
  return item;
}

// Each call makes a separate object, so a request can carry a topic that equals a listed one only
// by its id. A state change seen on the listed object then shows that it was found by id and not
// by pointer.
std::shared_ptr<Topic> topic(const QString& id) {
  auto item = std::make_shared<Topic>();
  item->setTopicId(id);
  return item;
}

class ResponseSideEffectsTest : public ::testing::Test {
 protected:
  // Resetting before the test as well as after it keeps out state that other tests in the same
  // process left in the singletons.
  void SetUp() override { resetSession(); }
  void TearDown() override { resetSession(); }
  static CacheManageSingleton& cache() { return CacheManageSingleton::sharedInstance(); }
  // An answer to a request sent by whoever is logged in now.
  static void answer(const std::shared_ptr<BaseModel>& respond, const NetRequestBeanPtr& request) {
    // The id is read at the moment of the call, so after a logout the answer counts as sent by
    // nobody, with an empty id.
    answerSentFor(LoginManager::sharedInstance().loginUserId(), respond, request);
  }
  // The order number is drawn here, at delivery, so answers passed through this helper always
  // count as sent in the order they arrive. A test that needs them out of order draws its numbers
  // beforehand and calls cacheNetRespondBean itself.
  static void answerSentFor(const QString& userId, const std::shared_ptr<BaseModel>& respond,
                            const NetRequestBeanPtr& request) {
    cache().cacheNetRespondBean(respond, request, userId, nextSentOrder());
  }
  // The pointer shares the cached list, so appending through it fills the cache itself. A tag
  // without an entry would give null, and the callers dereference the result unchecked.
  static std::shared_ptr<TopicListNetRespondBean> topicList(int tag) { return cache().topicListMap().value(tag); }
  // Stores the record directly in LoginManager, without an answer or a sent order, so a test can
  // start out logged in.
  static void logIn(const char* json) { LoginManager::sharedInstance().updateLoginUserInfo(userRecord(json)); }
};

}  // namespace

TEST_F(ResponseSideEffectsTest, CommentCountsChangeTheVeryPostTheScreensHold) {
  const auto listed = post("p1");
  listed->setCommentNum(1);
  cache().fansPostsList()->appendItem(listed);

  // A null answer is enough here, since the post to change comes from the request, which holds the
  // same object as the list. With nobody logged in the count goes from 1 to 2 and the visit flag
  // stays off.
  answer(nullptr, std::make_shared<WriteCommentNetRequestBean>("hi", listed));
  EXPECT_EQ(listed->commentNum(), 2);
  EXPECT_FALSE(listed->isMxyVisit());

  // Now the star id and the logged-in id are both "1", so the same request also has to set the
  // visit flag.
  LoginManager::sharedInstance().initWithStarId("1");
  logIn(R"({"id":"1"})");
  answer(nullptr, std::make_shared<WriteCommentNetRequestBean>("hi", listed));
  EXPECT_EQ(listed->commentNum(), 3);
  EXPECT_TRUE(listed->isMxyVisit());

  // Five deletions against a count of 3 go 2, 1, 0 and must then stay at 0 instead of turning
  // negative.
  for (int i = 0; i < 5; ++i) answer(nullptr, std::make_shared<DeleteCommentNetRequestBean>(listed, "c"));
  EXPECT_EQ(listed->commentNum(), 0);

  // The total of a comment list replaces the count, so 0 becomes 12 whatever the earlier writes
  // and deletions added up to.
  answer(answerFrom<CommentListNetRespondBean>(R"({"total":12,"list":[]})"),
         std::make_shared<CommentListNetRequestBean>(QString(), ListRequestDirectionEnumRefresh, listed));
  EXPECT_EQ(listed->commentNum(), 12);
}

TEST_F(ResponseSideEffectsTest, ADetailAnswerRefreshesOnlyTheFirstEqualListedPostOfItsKind) {
  // Three separate objects share the id "p1": two in the fans' list and one in the star's list.
  // Only the type set on the request can tell the lists apart.
  const auto fans = post("p1");
  const auto fansRepeat = post("p1");
  const auto star = post("p1");
  cache().fansPostsList()->appendItem(fans);
  cache().fansPostsList()->appendItem(fansRepeat);
  cache().starPostsList()->appendItem(star);

  const auto detail = answerFrom<PostsDetailNetRespondBean>(R"({"posts":{"id":"p1","content":"fresh","commentNum":9}})");
  auto fansRequest = std::make_shared<PostsDetailNetRequestBean>("p1");
  fansRequest->setPostsType(PostsTypeEnumFans);
  answer(detail, fansRequest);
  EXPECT_EQ(fans->content(), "fresh");
  EXPECT_EQ(fans->commentNum(), 9);
  // The second equal post keeps its empty content, which shows that the search ends at the first
  // match.
  EXPECT_EQ(fansRepeat->content(), QString());

  auto starRequest = std::make_shared<PostsDetailNetRequestBean>("p1");
  starRequest->setPostsType(PostsTypeEnumStar);
  answer(detail, starRequest);
  // The same answer for a request of the star type leaves the star's post as it was, although its
  // id matches.
  EXPECT_EQ(star->content(), QString());
}

TEST_F(ResponseSideEffectsTest, ATipAddsTheTipperOnceToEachListedObject) {
  logIn(R"({"id":"7","userIcon":"me.png"})");
  const auto shared = post("p1", "t1");
  // One object sits in two lists, the fans' posts and the posts of topic t1. Both lists are
  // searched for a tip, so the total must come out as 1 and not 2.
  cache().fansPostsList()->appendItem(shared);
  cache().cacheByTag(CacheTagEnumTopicPostsList, "t1")->appendItem(shared);
  // An equal post, but a different object, kept in the list of topic t2.
  const auto topicCopy = post("p1", "t1");
  cache().cacheByTag(CacheTagEnumTopicPostsList, "t2")->appendItem(topicCopy);

  // The request carries a third "p1" object whose topic id is t1. That id selects the topic list
  // to update, and the icon added to the latest tippers is the one in the user's record.
  answer(userRecord(R"({"id":"7","userIcon":"me.png"})"), std::make_shared<TipNetRequestBean>(post("p1", "t1")));
  EXPECT_EQ(shared->tipInfo()->tipPeopleTotal(), 1);
  EXPECT_EQ(shared->tipInfo()->latestTipPeople(), QStringList{"me.png"});
  EXPECT_EQ(topicCopy->tipInfo()->tipPeopleTotal(), 0);  // another topic's list is not touched
}

TEST_F(ResponseSideEffectsTest, FollowStatesAndTheListsThatDependOnThem) {
  const auto hot = topic("t1");
  topicList(CacheTagEnumHotTopicList)->appendItem(hot);
  // t1 is listed twice on purpose: the unfollow below has to remove both entries and leave only
  // t2.
  topicList(CacheTagEnumFollowedTopicList)->appendItem(topic("t1"));
  topicList(CacheTagEnumFollowedTopicList)->appendItem(topic("t1"));
  topicList(CacheTagEnumFollowedTopicList)->appendItem(topic("t2"));
  cache().fansPostsList()->appendItem(post("p"));

  answer(nullptr, std::make_shared<FollowTopicNetRequestBean>(topic("t1")));
  EXPECT_EQ(hot->topicFollowStateEnum(), TopicFollowStateEnumFollowed);
  // Following a topic empties the fans' posts, because what that list shows depends on the
  // followed topics.
  EXPECT_FALSE(cache().isHasCacheByTag(CacheTagEnumFansPostsList));

  answer(nullptr, std::make_shared<UnfollowTopicNetRequestBean>(topic("t1")));
  EXPECT_EQ(hot->topicFollowStateEnum(), TopicFollowStateEnumNotFollowed);
  // An assertion that stops the test, since first() on the next line must not be called on an
  // empty list.
  ASSERT_EQ(topicList(CacheTagEnumFollowedTopicList)->list().size(), 1);
  EXPECT_EQ(topicList(CacheTagEnumFollowedTopicList)->listOf<Topic>().first()->topicId(), "t2");
}

TEST_F(ResponseSideEffectsTest, ListAnswersGoUnderTheirTags) {
  const auto page = answerFrom<TopicListNetRespondBean>(R"({"list":[{"id":"t9"}],"isLastPage":true})");
  answer(page, std::make_shared<TopicListNetRequestBean>(1, 2));  // topic type 2 is not cached
  for (int tag : {CacheTagEnumHotTopicList, CacheTagEnumImageTextTopicList, CacheTagEnumVoiceTopicList,
                  CacheTagEnumFollowedTopicList})
    EXPECT_FALSE(cache().isHasCacheByTag(tag));
  // The second argument is the topic type. The same page that type 2 left uncached is stored in
  // the voice list for type 3.
  answer(page, std::make_shared<TopicListNetRequestBean>(1, 3));
  EXPECT_TRUE(cache().isHasCacheByTag(CacheTagEnumVoiceTopicList));

  const auto posts = answerFrom<PostsListNetRespondBean>(R"({"list":[{"id":"p1","createTime":5}]})");
  answer(posts, PostsListNetRequestBean::createTopicPostsListNetRequestBeanWithListRequestDirection(
                    ListRequestDirectionEnumRefresh, "t4"));
  EXPECT_TRUE(cache().isHasCacheByTag(CacheTagEnumTopicPostsList, "t4"));
  // Top posts of a topic come in the same kind of answer as its ordinary posts, but must not land
  // in that topic's list. Only the request tells them apart.
  answer(posts, PostsListNetRequestBean::createTopicTopPostsListNetRequestBeanWithTopicId("t5"));
  EXPECT_FALSE(cache().isHasCacheByTag(CacheTagEnumTopicPostsList, "t5"));

  answer(answerFrom<BannerListNetRespondBean>(R"({"list":[{"content":"a"},{"content":"b"}]})"),
         std::make_shared<BannerListNetRequestBean>(1));
  EXPECT_EQ(cache().bannerListByTag(CacheTagEnumPostBarBannerList).size(), 2);
}

TEST_F(ResponseSideEffectsTest, RepliesAndTheFirstPostNotice) {
  auto comment = std::make_shared<Comment>();
  // The reply text is taken from the request and written into the very comment object it holds, so
  // no answer is needed.
  answer(nullptr, std::make_shared<ReplyCommentNetRequestBean>(post("p"), comment, "thanks"));
  EXPECT_EQ(comment->landlordReply(), "thanks");

  NotificationRecorder recorder;
  answer(answerFrom<SubmitPostsNetRespondBean>(R"({})"), std::make_shared<SubmitPostsNetRequestBean>("t", "n", 1));
  EXPECT_TRUE(recorder.delivered().isEmpty());
  // The notice depends on isFirst in the answer and also works for a feedback request, not just
  // for a submitted post. The recorder heard nothing before, so the list holds exactly this one
  // name.
  answer(answerFrom<SubmitPostsNetRespondBean>(R"({"isFirst":true})"), std::make_shared<FeedbackNetRequestBean>());
  EXPECT_EQ(recorder.delivered(), QStringList{"FirstSubmitPosts"});
}

TEST_F(ResponseSideEffectsTest, ALoginSetsFollowStatesAndEmptiesTheFansPosts) {
  const auto followed = topic("t1");
  const auto other = topic("t2");
  topicList(CacheTagEnumHotTopicList)->appendItem(followed);
  topicList(CacheTagEnumHotTopicList)->appendItem(other);
  cache().fansPostsList()->appendItem(post("p"));

  // Nobody is logged in when this answer arrives, so it is sent for an empty id and still has to
  // log user 7 in. The states of the listed topics then follow the record's topicList: t1 is
  // followed and t2 is not.
  answer(userRecord(R"({"id":"7","topicList":["t1"]})"), std::make_shared<LoginNetRequestBean>("1", "2"));

  EXPECT_EQ(LoginManager::sharedInstance().loginUserId(), "7");
  EXPECT_EQ(followed->topicFollowStateEnum(), TopicFollowStateEnumFollowed);
  EXPECT_EQ(other->topicFollowStateEnum(), TopicFollowStateEnumNotFollowed);
  EXPECT_FALSE(cache().isHasCacheByTag(CacheTagEnumFansPostsList));

  // The same followed topics again keep the fans' posts.
  cache().fansPostsList()->appendItem(post("p"));
  // The record differs only in its nickname. It must replace the stored one, but since the
  // followed topics are still just t1, the fans' posts stay.
  answer(userRecord(R"({"id":"7","topicList":["t1"],"nickname":"n"})"), std::make_shared<GetUserInfoNetRequestBean>("7"));
  EXPECT_TRUE(cache().isHasCacheByTag(CacheTagEnumFansPostsList));
  EXPECT_EQ(LoginManager::sharedInstance().latestLoginNetRespondBean()->nickname(), "n");
}

TEST_F(ResponseSideEffectsTest, AnswersArrivingAfterLogoutDoNotBringTheUserBack) {
  logIn(R"({"id":"7"})");
  LoginManager::sharedInstance().logout();

  // Each of these three answers carries a record of user 7 by a different route: the plain record,
  // the reply to a tip and the one embedded in a sign-in. None may log the user in again, and the
  // sign-in itself is not recorded either.
  answer(userRecord(R"({"id":"7"})"), std::make_shared<GetUserInfoNetRequestBean>("7"));
  answer(userRecord(R"({"id":"7"})"), std::make_shared<TipNetRequestBean>(post("p")));
  answer(answerFrom<SigninNetRespondBean>(R"({"isSigned":true,"userInfo":{"id":"7"}})"),
         std::make_shared<SigninNetRequestBean>());
  EXPECT_FALSE(LoginManager::sharedInstance().isHasLoginUser());
  EXPECT_EQ(SigninManage::sharedInstance().signinNetRespondBean(), nullptr);

  // Nor does an answer about another user replace the one logged in now.
  logIn(R"({"id":"8"})");
  // Here the answers count as sent by user 8, who is logged in, so it is the id inside the record
  // that has to keep it out.
  answer(userRecord(R"({"id":"7"})"), std::make_shared<GetUserInfoNetRequestBean>("7"));
  answer(userRecord(R"({"id":"7"})"), std::make_shared<TipNetRequestBean>(post("p")));
  EXPECT_EQ(LoginManager::sharedInstance().loginUserId(), "8");
}

// Lists that user 7's requests asked for, answered after 7 logged out (nobody, or user 8, logged in
// now): what the logout emptied stays empty; lists that belong to nobody still take the answer.
TEST_F(ResponseSideEffectsTest, ListAnswersSentBeforeALogoutLeaveTheUsersStateAlone) {
  const auto posts = answerFrom<PostsListNetRespondBean>(R"({"list":[{"id":"p2","createTime":5}]})");
  const auto topics = answerFrom<TopicListNetRespondBean>(R"({"list":[{"id":"t9"}],"isLastPage":true})");
  // The empty string stands for the pass in which nobody is logged in. The checks are the same for
  // both passes except where they use nowLoggedIn.
  for (const char* nowLoggedIn : {"", "8"}) {
    SCOPED_TRACE(nowLoggedIn);
    // SetUp runs once for the whole test, so the second pass needs its own reset.
    resetSession();
    // User 8 follows t9 and not t8, the reverse of what user 7's page says, so flags copied from
    // the page would show up in either topic.
    if (*nowLoggedIn) logIn(R"({"id":"8","topicList":["t9"]})");
    const auto hot = topic("t1");
    topicList(CacheTagEnumHotTopicList)->appendItem(hot);
    const auto tipped = post("p1");
    cache().fansPostsList()->appendItem(tipped);

    answerSentFor("7", answerFrom<MessageListNetRespondBean>(R"({"list":[{"id":"m1","createTime":9}]})"),
                  std::make_shared<MessageListNetRequestBean>(ListRequestDirectionEnumRefresh));
    answerSentFor("7", answerFrom<NoticeListNetRespondBean>(R"({"list":[{"id":"n1","createTime":9}]})"),
                  std::make_shared<NoticeListNetRequestBean>(ListRequestDirectionEnumRefresh));
    answerSentFor("7", topics, std::make_shared<TopicListNetRequestBean>(2, 0));
    // User 7 followed t8 and not t9; the page shows the states of whoever is logged in now.
    const auto hotPage = answerFrom<TopicListNetRespondBean>(
        R"({"list":[{"id":"t8","isFollowed":true},{"id":"t9","isFollowed":false}]})");
    // Built inside the loop, the page starts each pass with the flags given in its JSON, whatever
    // the pass before did to its topics.
    answerSentFor("7", hotPage, std::make_shared<TopicListNetRequestBean>(1, 0));
    answerSentFor("7", nullptr, std::make_shared<FollowTopicNetRequestBean>(topic("t1")));
    answerSentFor("7", userRecord(R"({"id":"7"})"), std::make_shared<TipNetRequestBean>(post("p1")));
    answerSentFor("7", posts, std::make_shared<PostsListNetRequestBean>(QString(), ListRequestDirectionEnumRefresh,
                                                                        PostsTypeEnumFans, QString()));
    // The same posts as for the fans' request above, but the news list belongs to no user and so
    // takes them.
    answerSentFor("7", posts, std::make_shared<PostsListNetRequestBean>(QString(), ListRequestDirectionEnumRefresh,
                                                                        PostsTypeEnumNews, QString()));

    EXPECT_FALSE(cache().isHasCacheByTag(CacheTagEnumMessageList));
    EXPECT_FALSE(cache().isHasCacheByTag(CacheTagEnumNoticeList));
    EXPECT_FALSE(cache().isHasCacheByTag(CacheTagEnumFollowedTopicList));
    EXPECT_EQ(hot->topicFollowStateEnum(), TopicFollowStateEnumNotFollowed);
    const auto hotTopics = topicList(CacheTagEnumHotTopicList)->listOf<Topic>();
    // One topic, t1, was there before, and the page adds t8 and t9.
    ASSERT_EQ(hotTopics.size(), 3) << "the hot topics belong to nobody: the page is appended";
    EXPECT_FALSE(hotTopics.at(1)->isFollowed());
    // The flag is expected only in the pass with user 8: the first character of "" is the
    // terminating zero, so the comparison gives false there.
    EXPECT_EQ(hotTopics.at(2)->isFollowed(), *nowLoggedIn != 0);
    EXPECT_EQ(tipped->tipInfo()->tipPeopleTotal(), 0);
    ASSERT_EQ(cache().fansPostsList()->list().size(), 1) << "neither merged nor emptied by the late follow";
    // Compares pointers: the very object put in before is still there, neither replaced by an
    // equal one nor joined by p2.
    EXPECT_EQ(cache().fansPostsList()->listOf<Posts>().first(), tipped);
    EXPECT_TRUE(cache().isHasCacheByTag(CacheTagEnumNewsPostsList));
    EXPECT_EQ(LoginManager::sharedInstance().loginUserId(), nowLoggedIn);
  }
}

// Answers that carry the user's record, heard in another order than their requests were sent in: the
// record shown stays the one of the request sent last, and the earlier answer's other effects count.
TEST_F(ResponseSideEffectsTest, ARecordAnsweringAnEarlierRequestThanTheShownOneIsNotStored) {
  logIn(R"({"id":"7","integral":120})");
  // Fetches the stored record at every call, because an accepted answer may replace the record
  // object.
  const auto coins = [] { return LoginManager::sharedInstance().latestLoginNetRespondBean()->integral(); };
  // Both numbers are drawn before either answer is delivered, the exchange first. The tip is then
  // answered first, so the exchange's answer arrives late with the lower number.
  const quint64 exchangeSent = nextSentOrder();
  const quint64 tipSent = nextSentOrder();
  auto activity = std::make_shared<WelfareActivity>();
  activity->setPeopleTotalNumber(10);
  cache().cacheNetRespondBean(userRecord(R"({"id":"7","integral":113})"), std::make_shared<TipNetRequestBean>(post("p")),
                              "7", tipSent);
  ASSERT_EQ(coins(), 113);
  // The record with 115 belongs to the lower number and must not replace the 113 from the tip,
  // while the remaining 4 props are still written to the activity.
  cache().cacheNetRespondBean(
      answerFrom<WelfarePropExchangeNetRespondBean>(R"({"remainingPropNumber":4,"userInfo":{"id":"7","integral":115}})"),
      std::make_shared<WelfarePropExchangeNetRequestBean>(activity, 1), "7", exchangeSent);
  EXPECT_EQ(coins(), 113) << "the exchange's record is older than the tip's";
  EXPECT_EQ(activity->propRemainingNumber(), 4) << "the rest of the answer still counts";

  answer(userRecord(R"({"id":"7","integral":200})"), std::make_shared<GetUserInfoNetRequestBean>("7"));
  EXPECT_EQ(coins(), 200) << "a request sent later brings its record";

  // Logged out and in again: what was sent before the new login is older than its record.
  const quint64 sentBeforeLogout = nextSentOrder();
  LoginManager::sharedInstance().logout();
  answer(userRecord(R"({"id":"7","integral":90})"), std::make_shared<LoginNetRequestBean>("13800000001", "123456"));
  ASSERT_EQ(coins(), 90);
  // User 7 is logged in again, so the user id matches and only the order can reject this record.
  // Its number was drawn before the login's, which makes the login's 90 the newer value.
  cache().cacheNetRespondBean(userRecord(R"({"id":"7","integral":80})"), std::make_shared<TipNetRequestBean>(post("p")),
                              "7", sentBeforeLogout);
  EXPECT_EQ(coins(), 90);
}

TEST_F(ResponseSideEffectsTest, ASigninAnswerWithoutAUserStillRecordsTheSignin) {
  logIn(R"({"id":"7","nickname":"kept"})");
  // The first answer has no user at all and the second has one without an id. Both must record the
  // sign-in and leave the stored user alone.
  for (const char* signin : {R"({"isSigned":true})", R"({"isSigned":true,"userInfo":{"nickname":"no id"}})"}) {
    SCOPED_TRACE(signin);
    // Without this the second pass could succeed on the sign-in recorded by the first.
    SigninManage::sharedInstance().clear();
    answer(answerFrom<SigninNetRespondBean>(signin), std::make_shared<SigninNetRequestBean>());
    EXPECT_NE(SigninManage::sharedInstance().signinNetRespondBean(), nullptr);
    EXPECT_EQ(LoginManager::sharedInstance().latestLoginNetRespondBean()->nickname(), "kept");
  }
}

// A user record inside an answer that has lost its id cannot replace the user's own record: the
// id is what every later request sends as the user and the token.
TEST_F(ResponseSideEffectsTest, AnEmbeddedUserRecordWithoutIdIsNotStored) {
  logIn(R"({"id":"7","nickname":"kept"})");
  NotificationRecorder recorder;
  // Clearing drains the queue before it forgets the names. Otherwise the notices still queued by
  // the login would be delivered during the final check and make it fail.
  recorder.clear();  // the login's own notices
  auto activity = std::make_shared<WelfareActivity>();
  activity->setPeopleTotalNumber(10);
  answer(answerFrom<WelfarePropExchangeNetRespondBean>(R"({"remainingPropNumber":4,"userInfo":{"nickname":"x"}})"),
         std::make_shared<WelfarePropExchangeNetRequestBean>(activity, 1));
  EXPECT_EQ(activity->propRemainingNumber(), 4) << "the rest of the answer still counts";
  EXPECT_EQ(LoginManager::sharedInstance().loginUserId(), "7");
  EXPECT_EQ(LoginManager::sharedInstance().latestLoginNetRespondBean()->nickname(), "kept");
  // A record that is not stored must not be announced either.
  EXPECT_TRUE(recorder.delivered().isEmpty());
}

TEST_F(ResponseSideEffectsTest, ReplacementsCountersAndFlagsOfTheRemainingRequests) {
  const auto homepage = answerFrom<HomepageNetRespondBean>(R"({"isHasNextTravel":true})");
  answer(homepage, std::make_shared<HomepageNetRequestBean>());
  // Compares pointers, so the cache has to hold the answer object itself and not a copy.
  EXPECT_EQ(cache().cacheByTag(CacheTagEnumHomepage), homepage);

  answer(answerFrom<MessageListNetRespondBean>(R"({"list":[{"id":"m1","createTime":9}],"isLastPage":true})"),
         std::make_shared<MessageListNetRequestBean>(ListRequestDirectionEnumRefresh));
  // The anchor is the createTime of the cached message, given as text, and not its id "m1".
  EXPECT_EQ(cache().listAnchorIdByTag(CacheTagEnumMessageList, 0), "9");

  auto comment = std::make_shared<Comment>();
  comment->setLandlordReply("old reply");
  answer(nullptr, std::make_shared<DeleteCommentReplyNetRequestBean>(post("p"), comment));
  // Qt treats null and empty strings as equal, so this holds whether the reply is cleared or set
  // to "".
  EXPECT_EQ(comment->landlordReply(), QString(""));

  auto listed = std::make_shared<WelfareActivity>();
  listed->setPeopleTotalNumber(10);
  // The embedded record is only taken over for the user who is logged in, so the login has to come
  // before the exchange answer.
  logIn(R"({"id":"7"})");
  answer(answerFrom<WelfarePropExchangeNetRespondBean>(R"({"remainingPropNumber":4,"userInfo":{"id":"7","integral":55}})"),
         std::make_shared<WelfarePropExchangeNetRequestBean>(listed, 1));
  EXPECT_EQ(listed->propRemainingNumber(), 4);
  EXPECT_EQ(LoginManager::sharedInstance().latestLoginNetRespondBean()->integral(), 55);

  answer(answerFrom<StarHomePageDetailNetRespondBean>(R"({"userInfo":{"id":"1","isOnline":1}})"),
         std::make_shared<StarHomePageDetailNetRequestBean>("1"));
  EXPECT_TRUE(HeartbeatManage::sharedInstance().isMxyOnline());
  // An answer without userInfo has to switch the online flag off again and not leave the earlier
  // value standing.
  answer(answerFrom<StarHomePageDetailNetRespondBean>(R"({})"), std::make_shared<StarHomePageDetailNetRequestBean>("1"));
  EXPECT_FALSE(HeartbeatManage::sharedInstance().isMxyOnline());
}
