/*
 * Fills several small models from JSON text and looks mainly at values that are worked out or
 * filtered on the way: a remaining count, times cut to seconds, and lists freed of elements that
 * are not objects. Some numbers are given as text to show that they are still read as numbers.
 * Each test builds its own models and shares nothing.
 */
#include <gtest/gtest.h>

#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/Models/FlowerListThisWeek.h"
#include "CoreLib/Models/GiveFlower.h"
#include "CoreLib/Models/IntegralDetail.h"
#include "CoreLib/Models/Question.h"
#include "CoreLib/Models/WelfareActivity.h"
#include "JsonText.h"

namespace {

TEST(WelfareModelsTest, ExchangeActivityCountsRemainingProps) {
  const auto activity = makeModel<WelfareActivity>(jsonObject(R"({"id": "w1", "coverImageUrl": "c",
      "title": "换花", "peopleTotalNumber": 100, "currentPeopleNumber": "30", "isEnd": false, "state": 4,
      "type": 2, "limitation": "每人一次", "propCode": 1, "propPrice": 5})"));
  EXPECT_EQ(activity->activityId(), "w1");
  EXPECT_EQ(activity->state(), WelfareStateEnumOpen);
  EXPECT_EQ(activity->type(), WelfareActivityTypeEnumExchange);
  EXPECT_EQ(activity->limitation(), "每人一次");
  EXPECT_EQ(activity->propPrice(), 5);
  // 100 in total less the 30 used leaves 70; the 30 arrived as text.
  EXPECT_EQ(activity->propRemainingNumber(), 70);
  // Setting the remainder works backwards: the total stays at 100 and the current number becomes
  // 100 - 10 = 90.
  activity->setPropRemainingNumber(10);
  EXPECT_EQ(activity->currentPeopleNumber(), 90);
  EXPECT_EQ(activity->peopleTotalNumber(), 100);
  EXPECT_FALSE(activity->isPropsNumberUnlimited());

  // Of these totals only -1 stands for unlimited, so the check must not be widened to all negative
  // numbers.
  for (const auto& [total, unlimited] : {std::pair<qint64, bool>{-1, true}, {-2, false}, {0, false}}) {
    activity->setPeopleTotalNumber(total);
    EXPECT_EQ(activity->isPropsNumberUnlimited(), unlimited) << total;
  }
}

TEST(WelfareModelsTest, QuestionKeepsItsUsableOptionsInOrder) {
  const auto question = makeModel<Question>(jsonObject(R"({"index": 1, "title": "她的生日?", "answer": "2",
      "options": [{"index": 1, "title": "一月"}, "二月", null, {"index": 2, "title": "三月"}]})"));
  EXPECT_EQ(question->index(), 1);
  EXPECT_EQ(question->answer(), 2);
  // The bare text and the null are dropped and the objects keep their order, so "三月" moves from
  // position 3 to position 1 while its own index stays 2.
  ASSERT_EQ(question->options().size(), 2);
  EXPECT_EQ(question->options()[0]->title(), "一月");
  EXPECT_EQ(question->options()[1]->index(), 2);

  EXPECT_TRUE(makeModel<Question>(jsonObject(R"({"index": 2})"))->options().isEmpty());
  // A single object in place of the array gives no options, not a list of one.
  EXPECT_TRUE(makeModel<Question>(jsonObject(R"({"options": {"index": 1}})"))->options().isEmpty());
}

TEST(WelfareModelsTest, FlowerListsHoldTheirGivers) {
  const auto week = makeModel<FlowerListThisWeek>(jsonObject(R"({"historyTotal": 1024, "giverTotalThisWeek": 3,
      "giverTopListThisWeek": [{"giverIcon": "a", "flowerNumberThisWeek": 9}, 5, {"giverIcon": "b"}]})"));
  EXPECT_EQ(week->historyTotal(), 1024);
  EXPECT_EQ(week->giverTotalThisWeek(), 3);
  // The bare 5 is skipped, so the giver "b" moves up to position 1.
  ASSERT_EQ(week->giverTopListThisWeek().size(), 2);
  EXPECT_EQ(week->giverTopListThisWeek()[0]->flowerNumberThisWeek(), 9);
  EXPECT_EQ(week->giverTopListThisWeek()[1]->giverIcon(), "b");

  const auto giver = makeModel<GiveFlower>(jsonObject(R"({"flowerNumberThisWeek": "12",
      "giverInfo": {"id": "u5", "nickname": "送花人"}})"));
  EXPECT_EQ(giver->flowerNumberThisWeek(), 12);
  ASSERT_NE(giver->giverInfo(), nullptr);
  EXPECT_EQ(giver->giverInfo()->nickname(), "送花人");

  const auto restored = ModelArchive::unarchiveObject<GiveFlower>(ModelArchive::archivedData(giver));
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->description(), giver->description());
}

// Both times get the same milliseconds. time() cuts them to 1420070400 seconds, while createTime()
// returns them whole. A negative integral is kept as it is.
TEST(WelfareModelsTest, LedgerLineTimeIsInSeconds) {
  const auto line = makeModel<IntegralDetail>(jsonObject(R"({"event": "签到", "integral": -5, "time": 1420070400999,
      "createTime": 1420070400999})"));
  EXPECT_EQ(line->event(), "签到");
  EXPECT_EQ(line->integral(), -5);
  EXPECT_EQ(line->time(), 1420070400);
  EXPECT_EQ(line->createTime(), 1420070400999);
}

}  // namespace
