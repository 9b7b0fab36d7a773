// Content, topics and banners, each operation once through the engine against the sample server.
#include <gtest/gtest.h>

#include "CoreLib/DomainBeans/Content/BannerListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/BannerListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/CreateTopicNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/CreateTopicNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/FollowTopicNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/FollowTopicNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/HomepageNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/HomepageNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/NewsHtmlContentNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/NewsHtmlContentNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/PostsDetailNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/PostsDetailNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/SearchTopicNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/StarHomePageDetailNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/StarHomePageDetailNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/TopicDetailNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/TopicDetailNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/TopicListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/TopicListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/TravelListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/TravelListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/UnfollowTopicNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/UnfollowTopicNetRespondBean.h"
#include "CoreLib/Models/Album.h"
#include "CoreLib/Models/Banner.h"
#include "CoreLib/Models/FlowerListThisWeek.h"
#include "CoreLib/Models/GuestBook.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Models/Travel.h"
#include "RoundTripFixture.h"

namespace {

using ContentRoundTrip = RoundTripFixture;
using Direction = ListRequestDirectionEnum;

// Keeps the order of the posts, so comparing the result also checks the order in which they were
// answered.
QStringList idsOf(const QList<std::shared_ptr<Posts>>& posts) {
  QStringList ids;
  for (const auto& p : posts) ids << p->postsId();
  return ids;
}

// Reads news, pictures, the star's posts and one topic's posts in turn. Each kind has its own
// factory method, and the checks look at what sets that kind apart.
TEST_F(ContentRoundTrip, PostListsOfEveryKind) {
  auto news = ok<PostsListNetRespondBean>(PostsListNetRequestBean::createNewsPostsListNetRequestBeanWithListRequestDirection(ListRequestDirectionEnumMore));
  ASSERT_TRUE(news);
  EXPECT_EQ(idsOf(news->listOf<Posts>()).mid(0, 2), (QStringList{"n1", "n2"}));
  EXPECT_EQ(news->list().size(), 10);
  // Ten posts arrived and more remain, so a full page must not be taken for the end of the list.
  EXPECT_FALSE(news->isLastPage());
  EXPECT_EQ(news->listOf<Posts>().first()->title(), QStringLiteral("穆星遥新闻第1期：新歌发布"));
  EXPECT_EQ(server().lastRequestTo("news")->method, "PUT");

  auto pictures = ok<PostsListNetRespondBean>(PostsListNetRequestBean::createImagesPostsListNetRequestBeanWithListRequestDirection(ListRequestDirectionEnumMore));
  ASSERT_TRUE(pictures);
  EXPECT_EQ(pictures->listOf<Posts>().first()->imageAlbumList().size(), 3);
  EXPECT_EQ(pictures->listOf<Posts>().first()->postsType(), PostsTypeEnumImages);

  auto star = ok<PostsListNetRespondBean>(PostsListNetRequestBean::createStarPostsListNetRequestBeanWithListRequestDirection(ListRequestDirectionEnumMore, kStarId));
  ASSERT_TRUE(star);
  // Without this check an empty list would pass, because the loop below would have nothing to
  // test.
  ASSERT_FALSE(star->list().isEmpty());
  for (const auto& p : star->listOf<Posts>()) {
    EXPECT_EQ(p->publisher()->userId(), kStarId);
    EXPECT_EQ(p->postsType(), PostsTypeEnumStar);
  }
  const auto voice = star->listOf<Posts>()[2];  // every third of the star's posts is a voice post
  EXPECT_EQ(voice->topicType(), TopicTypeEnumVoice);
  // A voice post has to bring both its sound address and the spectrum values that belong to it.
  EXPECT_TRUE(voice->audioUrl().endsWith(".mp3"));
  EXPECT_EQ(voice->audioSpectrumList().size(), 8);

  auto topic = ok<PostsListNetRespondBean>(PostsListNetRequestBean::createTopicPostsListNetRequestBeanWithListRequestDirection(ListRequestDirectionEnumMore, "3"));
  ASSERT_TRUE(topic);
  ASSERT_FALSE(topic->list().isEmpty());
  for (const auto& p : topic->listOf<Posts>()) EXPECT_EQ(p->topicId(), "3");
  EXPECT_EQ(server().lastRequestTo("topicactivities")->method, "POST");
}

TEST_F(ContentRoundTrip, TheFansFeedIsTheLoggedInUsersFollowedTopics) {
  // The feed depends on who is logged in, so this must come before the request.
  loginAs("13800000001");
  auto fans = ok<PostsListNetRespondBean>(PostsListNetRequestBean::createUserPostsListNetRequestBeanWithListRequestDirection(ListRequestDirectionEnumMore, kFanId));
  ASSERT_TRUE(fans);
  ASSERT_FALSE(fans->list().isEmpty());
  for (const auto& p : fans->listOf<Posts>()) {
    // The fan follows topics 3 and 4; a post from another topic would mean that the feed was not
    // filtered by what the user follows.
    EXPECT_TRUE(p->topicId() == "3" || p->topicId() == "4") << p->topicId().toStdString();
    EXPECT_EQ(p->postsType(), PostsTypeEnumFans);
  }
  // The token the client sends equals the id of the user who logged in, which ties the request to
  // that user.
  EXPECT_EQ(server().lastRequestTo("followedtopicsactivities")->fields.value("token"), kFanId);
}

TEST_F(ContentRoundTrip, DetailsAndTheNewsPage) {
  auto detail = std::make_shared<PostsDetailNetRequestBean>("g1");
  // The kind has to be set before sending, because it selects the path: pictures go to
  // gallerydetail, and a topic post in a later test goes to activitydetail.
  detail->setPostsType(PostsTypeEnumImages);
  auto picture = ok<PostsDetailNetRespondBean>(detail);
  ASSERT_TRUE(picture && picture->posts());
  EXPECT_EQ(picture->posts()->postsId(), "g1");
  EXPECT_EQ(picture->posts()->imageAlbumList().size(), 3);
  EXPECT_EQ(server().lastRequestTo("gallerydetail")->fields.value("postId"), "g1");

  auto html = ok<NewsHtmlContentNetRespondBean>(std::make_shared<NewsHtmlContentNetRequestBean>("n1"));
  ASSERT_TRUE(html);
  // The news page comes back as one HTML text, so the test looks for the headline inside it.
  EXPECT_TRUE(html->newsHtmlString().contains(QStringLiteral("穆星遥新闻第1期")));
  EXPECT_EQ(server().lastRequestTo("newsdetail")->method, "PUT");
}

TEST_F(ContentRoundTrip, ItineraryHomepageBannersAndTheStarsPage) {
  auto travel = ok<TravelListNetRespondBean>(std::make_shared<TravelListNetRequestBean>());
  ASSERT_TRUE(travel);
  // Puts the months and the trips within them in order; the checks below read both by position, so
  // it has to run first.
  travel->sortTravel();
  // Months are identified by times in seconds, ascending. The server's keys are in milliseconds,
  // as a later test shows: 1764518400000 becomes 1764518400.
  EXPECT_EQ(travel->travelMonthList(), (QList<qint64>{1759248000, 1761926400, 1764518400}));
  ASSERT_EQ(travel->travelListByMonth(1764518400).size(), 3);
  EXPECT_EQ(travel->travelListByMonth(1764518400).first()->event(), QStringLiteral("行程 3-1"));

  auto home = ok<HomepageNetRespondBean>(std::make_shared<HomepageNetRequestBean>());
  ASSERT_TRUE(home && home->travel());
  EXPECT_EQ(home->headerlinesbannerList().size(), 3);
  EXPECT_TRUE(home->isHasNextTravel());
  // The homepage carries a single trip, 3-2, which is not the first of its month: that is 3-1
  // above.
  EXPECT_EQ(home->travel()->event(), QStringLiteral("行程 3-2"));

  auto banners = ok<BannerListNetRespondBean>(std::make_shared<BannerListNetRequestBean>(1));
  ASSERT_TRUE(banners);
  ASSERT_EQ(banners->list().size(), 3);
  // The 1 in the request is not the category of the banners it brings: the first one has category
  // 3.
  EXPECT_EQ(banners->list().first()->category(), 3);

  auto star = ok<StarHomePageDetailNetRespondBean>(std::make_shared<StarHomePageDetailNetRequestBean>(kStarId));
  // The nested records may be null even when the answer was accepted, so they are checked before
  // use.
  ASSERT_TRUE(star && star->userInfo() && star->flowerListThisWeek());
  EXPECT_EQ(star->userInfo()->nickname(), QStringLiteral("穆星遥"));
  EXPECT_TRUE(star->userInfo()->isOnline());
  EXPECT_EQ(star->flowerListThisWeek()->historyTotal(), 5210);
  EXPECT_EQ(star->flowerListThisWeek()->giverTopListThisWeek().size(), 3);
  EXPECT_EQ(star->messageBoard().size(), 3);
}

// Lists and searches topics first, then creates one as a logged-in user and takes it through
// follow and unfollow. The later steps work on the topic object found by the search.
TEST_F(ContentRoundTrip, TopicsListedFoundCreatedFollowedAndUnfollowed) {
  auto hot = ok<TopicListNetRespondBean>(std::make_shared<TopicListNetRequestBean>(1, 0));
  ASSERT_TRUE(hot);
  // Twenty topics fill one page, and the flag tells that more follow.
  EXPECT_EQ(hot->list().size(), 20);
  EXPECT_FALSE(hot->isLastPage());

  auto detail = ok<TopicDetailNetRespondBean>(std::make_shared<TopicDetailNetRequestBean>("3"));
  ASSERT_TRUE(detail && detail->topic());
  EXPECT_EQ(detail->topic()->name(), QStringLiteral("舞台瞬间"));

  auto found = ok<TopicListNetRespondBean>(std::make_shared<SearchTopicNetRequestBean>("", ListRequestDirectionEnumMore, "星遥", 3));
  ASSERT_TRUE(found);
  QStringList names;
  for (const auto& t : found->listOf<Topic>()) names << t->name();
  // Sorting makes the check independent of the server's order. It goes by character code, so 唱
  // (U+5531) comes before 星 (U+661F) and 晚 (U+665A).
  names.sort();
  EXPECT_EQ(names, (QStringList{"唱给星遥听", "星遥的声音", "晚安星遥"}));

  // The topic created next belongs to this user, whose nickname 晚风 is checked as its creator.
  loginAs("13800000002");
  ASSERT_TRUE(ok<CreateTopicNetRespondBean>(std::make_shared<CreateTopicNetRequestBean>("icon9", "雨夜", "下雨天听歌", 1)));
  // The new topic is looked up by its name, which also shows that the server stored it and that
  // the search finds it.
  auto created = ok<TopicListNetRespondBean>(std::make_shared<SearchTopicNetRequestBean>("", ListRequestDirectionEnumMore, "雨夜", 0));
  ASSERT_TRUE(created);
  ASSERT_EQ(created->list().size(), 1);
  const auto topic = created->listOf<Topic>().first();
  EXPECT_EQ(topic->creator()->nickname(), QStringLiteral("晚风"));
  // Creating a topic does not make its creator follow it.
  EXPECT_FALSE(topic->isFollowed());
  // The icon was sent as the id of the uploaded picture; the topic shows the picture's address.
  EXPECT_EQ(topic->iconUrl(), urlFor("files/uploads/icon9"));

  // Asks the server again on each call, so the two checks below see the state after the follow and
  // after the unfollow. The first argument, 2, selects the followed topics, and the strings
  // returned are topic ids.
  auto followedNames = [this] {
    QStringList out;
    auto followed = ok<TopicListNetRespondBean>(std::make_shared<TopicListNetRequestBean>(2, 0));
    // A failed request leaves the list empty, which on its own would look the same as following
    // nothing.
    if (followed)
      for (const auto& t : followed->listOf<Topic>()) out << t->topicId();
    return out;
  };
  ASSERT_TRUE(ok<FollowTopicNetRespondBean>(std::make_shared<FollowTopicNetRequestBean>(topic)));
  EXPECT_TRUE(followedNames().contains(topic->topicId()));
  ASSERT_TRUE(ok<UnfollowTopicNetRespondBean>(std::make_shared<UnfollowTopicNetRequestBean>(topic)));
  EXPECT_FALSE(followedNames().contains(topic->topicId()));
}

// The post list and detail complete their answers from the request: the kind asked for, and a
// pinned list pinned throughout, whatever the server said.
TEST_F(ContentRoundTrip, ListAndDetailAnswersTakeTheKindOfTheirRequest) {
  // The first post contradicts the request, with another kind and isTop false, and the second
  // gives neither field. Both must come out as pinned posts.
  server().answerBody("topictopposts",
                      R"({"status":1,"data":{"isLastPage":true,"list":[{"id":"f5","postsType":3,"isTop":false},{"id":"f9"}]}})");
  auto pinned = ok<PostsListNetRespondBean>(PostsListNetRequestBean::createTopicTopPostsListNetRequestBeanWithTopicId("4"));
  ASSERT_TRUE(pinned);
  ASSERT_EQ(pinned->list().size(), 2);
  for (const auto& p : pinned->listOf<Posts>()) {
    EXPECT_EQ(p->postsType(), PostsTypeEnumTopicTop);
    EXPECT_TRUE(p->isTop());
  }
  EXPECT_EQ(server().lastRequestTo("topictopposts")->fields.value("topicId"), "4");

  // The server's postsType of 3 has to give way to the kind set on the request below.
  server().answerBody("activitydetail", R"({"status":1,"data":{"posts":{"id":"f1","postsType":3}}})");
  auto detail = std::make_shared<PostsDetailNetRequestBean>("f1");
  detail->setPostsType(PostsTypeEnumTopic);
  auto answer = ok<PostsDetailNetRespondBean>(detail);
  ASSERT_TRUE(answer && answer->posts());
  EXPECT_EQ(answer->posts()->postsType(), PostsTypeEnumTopic);
}

// Elements of an answer's lists that are no items (numbers, texts, null, arrays) are dropped, and an
// itinerary member that is no month's time or holds no list is no month.
TEST_F(ContentRoundTrip, ListAnswersKeepOnlyTheirItems) {
  // Of the six elements two are objects with an id. The text "n0" looks like an id but is no post
  // and is dropped with the number, the null and the array.
  server().answerBody("news", R"({"status":1,"data":{"isLastPage":true,"list":[1,"n0",null,{"id":"n1"},[],{"id":"n2"}]}})");
  auto news = ok<PostsListNetRespondBean>(PostsListNetRequestBean::createNewsPostsListNetRequestBeanWithListRequestDirection(ListRequestDirectionEnumMore));
  ASSERT_TRUE(news);
  EXPECT_EQ(idsOf(news->listOf<Posts>()), (QStringList{"n1", "n2"}));
  EXPECT_TRUE(news->isLastPage());

  // The first member is a month with a stray 7 between its trips, the second has a key that is no
  // time, and the third has a valid key but a text where the list belongs.
  server().answerBody("travellist", R"({"status":1,"data":{"list":{
      "1764518400000":[{"id":"late","time":9000},7,{"id":"early","time":3000}],
      "later":[{"id":"x"}], "1761926400000":"none"}}})");
  auto travel = ok<TravelListNetRespondBean>(std::make_shared<TravelListNetRequestBean>());
  ASSERT_TRUE(travel);
  // Orders the trips by their time: 3000 comes before 9000, although the server sent them the
  // other way round.
  travel->sortTravel();
  EXPECT_EQ(travel->travelMonthList(), (QList<qint64>{1764518400}));
  const auto month = travel->travelListByMonth(1764518400);
  ASSERT_EQ(month.size(), 2);
  EXPECT_EQ(month[0]->travelId(), "early");
  EXPECT_EQ(month[1]->travelId(), "late");
  // Asking for a month that was dropped gives an empty list, not a failure.
  EXPECT_TRUE(travel->travelListByMonth(1761926400).isEmpty());

  // The text in place of the user record does not spoil the answer: the record stays null and the
  // rest is still read, unlike the login answers, which are refused without a user id.
  server().answerBody("starhomepagedetail", R"({"status":1,"data":{"userInfo":"star","messageBoard":[{"id":"gb1"},"gb2",null]}})");
  auto star = ok<StarHomePageDetailNetRespondBean>(std::make_shared<StarHomePageDetailNetRequestBean>(kStarId));
  ASSERT_TRUE(star);
  EXPECT_FALSE(star->userInfo());
  ASSERT_EQ(star->messageBoard().size(), 1);
  EXPECT_EQ(star->messageBoard().first()->guestBookId(), "gb1");
}

// A list or detail request whose kind has no operation must fail in the client with 1002. Kinds 5
// and 7 are tried with both request beans.
TEST_F(ContentRoundTrip, PostsOfNoKindAreRefusedBeforeAnythingIsSent) {
  for (qint64 type : {5, 7}) {
    auto bean = std::make_shared<PostsListNetRequestBean>(QString(), ListRequestDirectionEnumMore, type, "x");
    EXPECT_EQ(failure(bean).errorCode(), 1002) << type;
    auto detail = std::make_shared<PostsDetailNetRequestBean>("p1");
    detail->setPostsType(type);
    EXPECT_EQ(failure(detail).errorCode(), 1002) << type;
  }
  // Proves that the refusals came before the network. A login in this test would leave a recorded
  // request and break the check.
  EXPECT_TRUE(server().requests().empty());
}

}  // namespace
