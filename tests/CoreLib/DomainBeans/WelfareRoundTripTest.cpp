// Welfare, gifts, posting and reports through the engine against the sample server.
#include <gtest/gtest.h>

#include "CoreLib/DomainBeans/Content/PostsListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/DomainBeans/Welfare/BuyPropNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/FeedbackNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/FeedbackNetRespondBean.h"
#include "CoreLib/DomainBeans/Welfare/GiveFlowerListNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/GiveFlowerListNetRespondBean.h"
#include "CoreLib/DomainBeans/Welfare/GivePropNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/GivePropNetRespondBean.h"
#include "CoreLib/DomainBeans/Welfare/ParticipateWelfareActivityNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/ParticipateWelfareActivityNetRespondBean.h"
#include "CoreLib/DomainBeans/Welfare/ReportNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/ReportNetRespondBean.h"
#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRespondBean.h"
#include "CoreLib/DomainBeans/Welfare/TipNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/UserOnlineTimeReportNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/UserOnlineTimeReportNetRespondBean.h"
#include "CoreLib/DomainBeans/Welfare/WelfareActivityDetailNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/WelfareActivityDetailNetRespondBean.h"
#include "CoreLib/DomainBeans/Welfare/WelfareActivityListNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/WelfareActivityListNetRespondBean.h"
#include "CoreLib/DomainBeans/Welfare/WelfarePropExchangeNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/WelfarePropExchangeNetRespondBean.h"
#include "CoreLib/Models/Album.h"
#include "CoreLib/Models/GiveFlower.h"
#include "CoreLib/Models/LocalPhoto.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/WelfareActivity.h"
#include "RoundTripFixture.h"

namespace {

using WelfareRoundTrip = RoundTripFixture;

// Hands out the element the list itself yields, so a change made through it can be seen by looking
// the id up again. Null means that the id is not on this page, so look up only ids the requested
// page holds before using the result.
std::shared_ptr<WelfareActivity> listed(const WelfareActivityListNetRespondBean& list, const QString& id) {
  for (const auto& a : list.listOf<WelfareActivity>())
    if (a->activityId() == id) return a;
  return nullptr;
}

// Pages through the activities, opens one and joins another, all as the user whose login answers
// kFanId.
TEST_F(WelfareRoundTrip, ActivitiesListedShownAndJoined) {
  loginAs("13800000001");
  auto list = ok<WelfareActivityListNetRespondBean>(std::make_shared<WelfareActivityListNetRequestBean>(0));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->list().size(), 20);
  EXPECT_FALSE(list->isLastPage());
  EXPECT_TRUE(listed(*list, "w6")->isPropsNumberUnlimited());
  // The argument is the offset of the first entry wanted: 0 gave entries 1 to 20, and 20 gives the
  // remaining 6 of 26. Only that shorter page may call itself the last.
  auto rest = ok<WelfareActivityListNetRespondBean>(std::make_shared<WelfareActivityListNetRequestBean>(20));
  ASSERT_TRUE(rest);
  EXPECT_EQ(rest->list().size(), 6);
  EXPECT_TRUE(rest->isLastPage());

  auto detail = ok<WelfareActivityDetailNetRespondBean>(std::make_shared<WelfareActivityDetailNetRequestBean>("w1"));
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->title(), QStringLiteral("抽奖福利 1"));
  EXPECT_EQ(detail->bannerList().size(), 2);
  EXPECT_EQ(detail->postsList().size(), 2);
  // The expected value is worked out in milliseconds and compared in seconds. Integer division
  // drops the remainder: 1765598401234 / 1000 gives 1765598401.
  EXPECT_EQ(detail->lotteryTime(), (1765512000000 + 86400000 + 1234) / 1000);

  auto joined = ok<ParticipateWelfareActivityNetRespondBean>(std::make_shared<ParticipateWelfareActivityNetRequestBean>("w3"));
  // Both parts are dereferenced below, so a missing one has to end the test here.
  ASSERT_TRUE(joined && joined->activityDetail() && joined->userInfo());
  EXPECT_EQ(joined->activityDetail()->state(), 3);  // taken part, the draw waits for more people
  EXPECT_EQ(joined->activityDetail()->currentPeopleNumber(), 10);
  EXPECT_EQ(joined->userInfo()->userId(), kFanId);
}

// The exchange request holds the activity the list shows: what the answer says of it reaches the
// listed instance, not a copy.
TEST_F(WelfareRoundTrip, PropExchangeHoldsTheListedActivity) {
  loginAs("13800000001");
  auto list = ok<WelfareActivityListNetRespondBean>(std::make_shared<WelfareActivityListNetRequestBean>(0));
  ASSERT_TRUE(list);
  const auto activity = listed(*list, "w2");
  auto bean = std::make_shared<WelfarePropExchangeNetRequestBean>(activity, 1);
  // This compares pointers, so a copy with equal fields would fail.
  EXPECT_EQ(bean->welfareActivity(), activity);
  auto answer = ok<WelfarePropExchangeNetRespondBean>(bean);
  ASSERT_TRUE(answer && answer->userInfo());
  EXPECT_EQ(answer->remainingPropNumber(), 43);
  // Paid in coins (5 a prop), and the prop is the user's.
  EXPECT_EQ(answer->userInfo()->integral(), 115);
  // The user held 10 of prop 1001 before this exchange of one. The 115 coins above are likewise
  // what is left of 120 after paying 5.
  EXPECT_EQ(answer->userInfo()->propNumber(1001), 11);
  // The refusal is identified by its error code, the same one that buying too many props gives in
  // the flower test.
  EXPECT_EQ(failure(std::make_shared<WelfarePropExchangeNetRequestBean>(listed(*list, "w9"), 1)).errorCode(), 300013);
  // The number is written through the request's activity and read back through the list, which
  // ties the two to one object.
  bean->welfareActivity()->setPropRemainingNumber(answer->remainingPropNumber());
  EXPECT_EQ(listed(*list, "w2")->propRemainingNumber(), 43);
}

// The steps build on each other: each count below depends on the gifts and purchases before it, so
// reordering them changes the expected numbers.
TEST_F(WelfareRoundTrip, FlowersGivenBoughtAndRanked) {
  loginAs("13800000001");
  auto given = ok<GivePropNetRespondBean>(std::make_shared<GivePropNetRequestBean>(1001, 2, kStarId));
  ASSERT_TRUE(given && given->userInfo());
  EXPECT_TRUE(given->isFirst());
  EXPECT_EQ(given->topicId(), "5");
  EXPECT_EQ(given->topicType(), 2);
  // 10 flowers held at the start, less the 2 just given.
  EXPECT_EQ(given->userInfo()->propNumber(1001), 8);
  auto again = ok<GivePropNetRespondBean>(std::make_shared<GivePropNetRequestBean>(1001, 1, kStarId));
  ASSERT_TRUE(again);
  // Only the first gift to this receiver is answered as first; a repeat still succeeds but loses
  // the mark.
  EXPECT_FALSE(again->isFirst());

  auto bought = ok<LoginNetRespondBean>(std::make_shared<BuyPropNetRequestBean>(1001, 3));
  ASSERT_TRUE(bought);
  // Three props took the balance from 120 to 90, so one costs 10 here, against 5 in the exchange.
  EXPECT_EQ(bought->integral(), 90);
  // 8 were left after the first gift and 7 after the second; the 3 bought make 10 again.
  EXPECT_EQ(bought->propNumber(1001), 10);
  // At 10 coins each, 100 props would cost 1000, far above the 90 left.
  EXPECT_EQ(failure(std::make_shared<BuyPropNetRequestBean>(1001, 100)).errorCode(), 300013);

  auto ranking = ok<GiveFlowerListNetRespondBean>(std::make_shared<GiveFlowerListNetRequestBean>(kStarId, 0));
  ASSERT_TRUE(ranking);
  // This has to stop the test on a wrong size, because first() below must not be called on an
  // empty list.
  ASSERT_EQ(ranking->list().size(), 20) << "25 givers this week, 20 a page";
  const auto top = ranking->listOf<GiveFlower>().first();
  EXPECT_EQ(top->giverInfo()->userId(), kFanId);
  EXPECT_EQ(top->flowerNumberThisWeek(), 33);
}

TEST_F(WelfareRoundTrip, TipsOncePerPostAndNeverOwnPosts) {
  loginAs("13800000001");
  // A model carrying nothing but its id is enough to name the post to tip.
  auto tipped = ok<LoginNetRespondBean>(std::make_shared<TipNetRequestBean>(makeModel<Posts>({{"id", "f1"}})));
  ASSERT_TRUE(tipped);
  EXPECT_TRUE(tipped->tipPosts().contains("f1"));
  // The tip costs 2 of the 120 coins.
  EXPECT_EQ(tipped->integral(), 118);
  // A new model with the same id is refused too, so the rule goes by the post's id and not by the
  // object.
  EXPECT_FALSE(failure(std::make_shared<TipNetRequestBean>(makeModel<Posts>({{"id", "f1"}}))).errorMessage().isEmpty());
  // Comparing the whole text pins this failure to the rule about one's own posts; a bare failure
  // could have another cause.
  EXPECT_EQ(failure(std::make_shared<TipNetRequestBean>(makeModel<Posts>({{"id", "f2"}}))).errorMessage(),
            QStringLiteral("不能打赏自己的帖子"));
}

// Uses another account than the tests above. The requests share that login, and several are
// checked by what the server received, since their answers do not show it.
TEST_F(WelfareRoundTrip, PostsFeedbackReportsAndOnlineTime) {
  loginAs("13800000002");
  auto photo = std::make_shared<LocalPhoto>(PhotoAsset("/pictures/1.jpg"));
  // No upload runs in this test, so the id an upload would bring is set by hand. It comes back
  // below as the last part of the image URL.
  photo->setPhotoIdFromServer("img42");
  auto text = std::make_shared<SubmitPostsNetRequestBean>("3", QStringLiteral("舞台瞬间"), 1);
  text->setText("第一次发帖");
  text->setImageList({photo});
  auto submitted = ok<SubmitPostsNetRespondBean>(text);
  ASSERT_TRUE(submitted);
  EXPECT_TRUE(submitted->isFirst());
  // Has to follow the submission: the new post is then expected at the head of the list for "3",
  // the id it was sent to.
  auto feed = ok<PostsListNetRespondBean>(PostsListNetRequestBean::createTopicPostsListNetRequestBeanWithListRequestDirection(ListRequestDirectionEnumMore, "3"));
  ASSERT_TRUE(feed);
  const auto newest = feed->listOf<Posts>().first();
  EXPECT_EQ(newest->content(), QStringLiteral("第一次发帖"));
  ASSERT_EQ(newest->imageAlbumList().size(), 1);
  EXPECT_EQ(newest->imageAlbumList().first()->largeImageUrl(), urlFor("files/uploads/img42"));
  // The id is taken from the answer because the test does not choose it.
  EXPECT_EQ(newest->shareUrl(), urlFor("share?id=" + newest->postsId()));

  auto voice = std::make_shared<SubmitPostsNetRequestBean>("6", QStringLiteral("唱给星遥听"), 3);
  voice->setAudioIdFromServer("aud7");
  voice->setAudioLength(4);
  voice->setAudioSpectrum({2, 4.5, 6});
  auto second = ok<SubmitPostsNetRespondBean>(voice);
  ASSERT_TRUE(second);
  // The text post went to "3" and this one to "6", so being first is not counted separately for
  // each.
  EXPECT_FALSE(second->isFirst());
  // Reads the latest request to this path, which is the voice post. The spectrum travels as one
  // comma-separated field, with whole numbers written without a decimal part: 2, 4.5, 6 becomes
  // "2,4.5,6".
  EXPECT_EQ(server().lastRequestTo("submitactivity")->fields.value("audioSpectrum"), "2,4.5,6");

  auto feedback = std::make_shared<FeedbackNetRequestBean>();
  feedback->setText("希望加夜间模式");
  ASSERT_TRUE(ok<FeedbackNetRespondBean>(feedback));
  EXPECT_EQ(server().lastRequestTo("feedback")->fields.value("text"), QStringLiteral("希望加夜间模式"));
  ASSERT_TRUE(ok<ReportNetRespondBean>(std::make_shared<ReportNetRequestBean>("f1")));
  ASSERT_TRUE(ok<UserOnlineTimeReportNetRespondBean>(std::make_shared<UserOnlineTimeReportNetRequestBean>(kFanId)));
  // The login above used another phone than kFanId's, so the value must come from the bean and not
  // from the session user.
  EXPECT_EQ(server().lastRequestTo("useronlinetimereport")->fields.value("userId"), kFanId);
}

}  // namespace
