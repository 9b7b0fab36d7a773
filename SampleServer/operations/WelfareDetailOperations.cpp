// A welfare activity's detail and taking part in a giveaway. Activities are looked up in the welfare
// list's data first, then in welfare_detail (activities in every state that the list does not show).
// Taking part costs the activity's `price` in coins (`integral`), 300013 when the user has fewer.
#include "SampleServer/SampleOperationRegistry.h"
#include "SampleServer/operations/SampleCatalogue.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>
#include <utility>

using namespace SampleCatalogue;

namespace {

// Both operations find the activity through welfareDetailRecord and answer with the JSON that
// welfareDetailForApp builds. Taking part works on copies of the user and the activity: the checks
// come first, then both copies are changed and saved, so a refusal saves nothing. The data file's
// name travels with the record because the save has to go back to the file the activity came from.
const int kWelfareOpen = 4;

const QString kWelfareDetailFiles[] = {QStringLiteral("welfare"), QStringLiteral("welfare_detail")};

// The activity and the data file that holds it.
std::optional<std::pair<QString, QJsonObject>> welfareDetailRecord(const SampleData& data, const QString& id) {
  for (const QString& file : kWelfareDetailFiles)
    if (const auto found = record(data, file, id)) return std::make_pair(file, *found);
  return std::nullopt;
}

// The activity stores winners and posts as ids, which are resolved to records here. A post id
// without a record is left out of postsList.
QJsonObject welfareDetailForApp(const SampleData& data, const QJsonObject& a, const std::optional<QJsonObject>& viewer) {
  QJsonObject out;
  for (const char* key : {"bannerList", "title", "price", "limitation", "peopleTotalNumber", "currentPeopleNumber", "rule",
                          "topicId", "topicName", "topicType", "lotteryTime", "shareUrl"})
    out[key] = a.value(key);
  out["state"] = welfareState(a, viewer);
  QJsonArray winners, posts;
  for (const QJsonValue& w : a.value("winners").toArray()) winners.append(userRecord(data, w.toString()));
  for (const QJsonValue& p : a.value("postsIds").toArray())
    if (const auto post = record(data, "posts", p.toString())) posts.append(postForApp(data, *post));
  out["winners"] = winners;
  out["postsList"] = posts;
  return out;
}

// Not wrapped in loggedIn, so the viewer may be absent when the state is worked out.
SampleOperationRegistrar welfareActivityDetail("welfareactivitydetail", [](SampleOperationRequest& r) {
  const auto found = welfareDetailRecord(r.data, r.field("activityId"));
  if (!found) return missing(QStringLiteral("福利"));
  return SampleOperationResult::ok(welfareDetailForApp(r.data, found->second, loggedInUser(r)));
});

SampleOperationRegistrar participateWelfare("participatewelfareactivity", loggedIn([](SampleOperationRequest& r, const QJsonObject& found) {
  QJsonObject user = found;
  auto activity = welfareDetailRecord(r.data, r.field("activityId"));
  if (!activity || activity->second.value("type").toInt() != 1) return missing(QStringLiteral("福利"));
  // giveaway refers into the local activity, so the changes below reach the data only through
  // saveRecord.
  auto& [file, giveaway] = *activity;
  if (welfareState(giveaway, user) != kWelfareOpen)
    return SampleOperationResult::fail(StatusFailed, QStringLiteral("当前不能参与"));
  // Having exactly the price is enough: 30 coins pay a price of 30 and leave 0, while 29 are
  // refused.
  const int price = giveaway.value("price").toInt();
  if (user.value("integral").toInt() < price) return SampleOperationResult::fail(StatusLackOfGoldCoins, QStringLiteral("金币不足"));
  user["integral"] = user.value("integral").toInt() - price;
  QJsonArray participants = giveaway.value("participants").toArray();
  participants.append(user.value("id"));
  giveaway["participants"] = participants;
  giveaway["currentPeopleNumber"] = giveaway.value("currentPeopleNumber").toInt() + 1;
  saveRecord(r.data, file, giveaway);
  saveRecord(r.data, "users", user);
  // Built from the changed copies, so the answer already shows the reduced coins and the raised
  // count.
  return SampleOperationResult::ok(QJsonObject{{"userInfo", userRecord(user)},
                                               {"activityDetail", welfareDetailForApp(r.data, giveaway, user)}});
}));

}  // namespace
