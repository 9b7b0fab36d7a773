// The weekly flower ranking of the sample server: the counted givers and the week's other fans
// together, best first, twenty a page by offset, and a gift that shows in the counts.
#include "AnswerJson.h"
#include "support/SampleServerFixture/SampleServerFixture.h"

#include <QJsonArray>
#include <QJsonObject>

#include <httplib.h>

namespace {

const std::string kStarId = "5a3c9e1d7b2f40c8e6d19a47";
const std::string kFanId = "5a3c9e1d7b2f40c8e6d10001";

class FlowerRankingOperations : public SampleServerFixture {
 protected:
  // Fetches one page of the ranking and unwraps its data object. A failed request gives an empty
  // object, whose list reads as an empty array, so the tests see a wrong size rather than a crash.
  QJsonObject page(const std::string& userId, int offset) {
    httplib::Client c("127.0.0.1", server().port());
    const auto result = c.Post("/giveflowerlist", "userId=" + userId + "&offset=" + std::to_string(offset) + "&limit=20",
                               "application/x-www-form-urlencoded");
    if (!result) return {};
    return json(result->body).value("data").toObject();
  }
};

TEST_F(FlowerRankingOperations, TwentyFiveGiversComeBestFirstInAPageOfTwentyAndOneOfFive) {
  const QJsonObject first = page(kStarId, 0);
  const QJsonObject second = page(kStarId, 20);
  ASSERT_EQ(first.value("list").toArray().size(), 20);
  EXPECT_FALSE(first.value("isLastPage").toBool());
  ASSERT_EQ(second.value("list").toArray().size(), 5);
  EXPECT_TRUE(second.value("isLastPage").toBool());

  // Both pages are joined before the checks, so order and uniqueness hold across the page boundary
  // as well as within a page.
  QJsonArray all = first.value("list").toArray();
  for (const QJsonValue& v : second.value("list").toArray()) all.append(v);
  // Starts at the largest int so that the first giver passes; givers with equal counts may follow
  // one another.
  int previous = INT_MAX;
  QSet<QString> ids;
  for (const QJsonValue& v : all) {
    const QJsonObject giver = v.toObject();
    const int number = giver.value("flowerNumberThisWeek").toInt();
    EXPECT_LE(number, previous) << "best first";
    previous = number;
    const QJsonObject info = giver.value("giverInfo").toObject();
    EXPECT_TRUE(info.contains("nickname") && info.contains("level")) << "a whole user record, not just an id";
    const QString icon = info.value("userIcon").toString();
    if (!icon.isEmpty()) { EXPECT_TRUE(icon.startsWith("http://127.0.0.1:")) << "an address on this server"; }
    EXPECT_FALSE(info.contains("password"));
    ids.insert(info.value("id").toString());
  }
  // The set folds repeated ids together, so 25 ids from 25 rows mean that no giver was repeated at
  // the join of the two pages.
  EXPECT_EQ(ids.size(), 25) << "every giver once";
  EXPECT_TRUE(page("someone-else", 0).value("list").toArray().isEmpty()) << "only the star has a ranking";
}

TEST_F(FlowerRankingOperations, AGiftToTheStarAddsToTheGiversCount) {
  // Looks the giver up in the first page only, so the fan has to rank among the first twenty. The
  // result is -1 when the id is not there, which keeps an absent giver apart from one with a count
  // of zero.
  const auto countOf = [this](const QString& id) {
    for (const QJsonValue& v : page(kStarId, 0).value("list").toArray())
      if (v.toObject().value("giverInfo").toObject().value("id").toString() == id) return v.toObject().value("flowerNumberThisWeek").toInt();
    return -1;
  };
  const int before = countOf(QString::fromStdString(kFanId));
  ASSERT_GT(before, 0);
  httplib::Client c("127.0.0.1", server().port());
  const auto gift = c.Post("/giveprop", "token=" + kFanId + "&receiver=" + kStarId + "&propCode=1001&propNumber=3",
                           "application/x-www-form-urlencoded");
  ASSERT_TRUE(gift);
  // The status inside the JSON body tells whether the operation accepted the gift; a delivered
  // HTTP answer alone does not show that.
  ASSERT_EQ(json(gift->body).value("status").toInt(), 1) << gift->body;
  // The ranking is fetched anew, so the gift must have reached the server's data: a fan with 7
  // flowers before has to show 10.
  EXPECT_EQ(countOf(QString::fromStdString(kFanId)), before + 3);
}

}  // namespace
