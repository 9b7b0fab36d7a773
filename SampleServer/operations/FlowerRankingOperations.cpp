// The weekly flower ranking of the star: the givers counted by the flower gifts ("flowers") and the
// sample week's other fans ("weeklygivers", who have no account), best first, by offset.
#include "SampleServer/SampleOperationRegistry.h"
#include "SampleServer/operations/SampleCatalogue.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace SampleCatalogue;

namespace {

// Every giver of this week as the app reads one: flowers and the giver's record.
QJsonArray weeklyGiversOf(const SampleOperationRequest& r) {
  const QJsonObject flowers = r.data.value("flowers").toObject();
  if (idOf(flowers, "receiver") != r.field("userId")) return {};
  QJsonArray all;
  for (const QJsonValue& g : flowers.value("givers").toArray()) {
    const QJsonObject giver = g.toObject();
    all.append(QJsonObject{{"flowerNumberThisWeek", giver.value("flowerNumberThisWeek")},
                           {"giverInfo", userRecord(r.data, idOf(giver, "giverId"))}});
  }
  for (const QJsonValue& g : records(r.data, "weeklygivers")) {
    QJsonObject fan = g.toObject();
    const QJsonValue number = fan.take("flowerNumberThisWeek");
    all.append(QJsonObject{{"flowerNumberThisWeek", number}, {"giverInfo", fan}});
  }
  return sortedBy(all, [](const QJsonObject& a, const QJsonObject& b) {
    return a.value("flowerNumberThisWeek").toInt() > b.value("flowerNumberThisWeek").toInt();
  });
}

SampleOperationRegistrar giveFlowerRanking("giveflowerlist", [](SampleOperationRequest& r) {
  return SampleOperationResult::ok(offsetPage(r, weeklyGiversOf(r), [](const QJsonObject& g) { return g; }));
});

}  // namespace
