#pragma once

#include "SampleServer/SampleData.h"
#include "SampleServer/SampleOperation.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

// What the catalogue's operations share: the records of the data files (users, posts, topics, ...),
// the logged-in user of a request, the user record as the app sees it, and the two paging rules.
namespace SampleCatalogue {

// Status codes the sample server answers with besides 1.
enum : int {
  StatusFailed = 0,
  StatusPostsGone = 300008,
  StatusTokenInvalid = 300011,
  StatusLackOfGoldCoins = 300013,
};

SampleOperationResult tokenInvalid();
SampleOperationResult missing(const QString& what);

// The records of one data file that is an array, and the record of it whose `key` equals value.
QJsonArray records(const SampleData& data, const QString& file);
std::optional<QJsonObject> record(const SampleData& data, const QString& file, const QString& value,
                                  const QString& key = QStringLiteral("id"));
// Replaces the record with the same `id` (or appends it), and removes records.
void saveRecord(SampleData& data, const QString& file, const QJsonObject& item);
void removeRecords(SampleData& data, const QString& file, const std::function<bool(const QJsonObject&)>& drop);

// The user whose token the request carries; the app sends the user id as its token.
std::optional<QJsonObject> loggedInUser(const SampleOperationRequest& request);
// Runs answer with the logged-in user, or answers that the token is not valid.
SampleOperationHandler loggedIn(std::function<SampleOperationResult(SampleOperationRequest&, const QJsonObject&)> answer);
// The user record the app reads: the stored user without phone and password.
QJsonObject userRecord(const SampleData& data, const QString& userId);
QJsonObject userRecord(const QJsonObject& user);

// An item whose `publisher` id is replaced by that user's record.
QJsonObject withPublisher(const SampleData& data, QJsonObject item);
inline QString idOf(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toString(); }
// A post as the app reads it: publisher expanded to a user record.
QJsonObject postForApp(const SampleData& data, QJsonObject post);
// A topic as the app reads it: publisher and creator expanded, isFollowed for the viewer.
QJsonObject topicForApp(const SampleData& data, QJsonObject topic, const std::optional<QJsonObject>& viewer);

// A welfare activity's state for the viewer, as the list and the detail both report it: 1 ended,
// 2 a full giveaway waiting for its draw, 3 joined, 4 open to the viewer, 5 below the level it asks.
int welfareState(const QJsonObject& activity, const std::optional<QJsonObject>& viewer);

// Anchor paging over items sorted newest first by `createTime`: no `time` gives the newest page;
// `forward` "false" the page older than `time`; "true" the items newer than `time` (all of them
// with isLastPage when they fit one page, else the newest page).
QJsonObject anchorPage(const SampleOperationRequest& request, const QJsonArray& items,
                       const std::function<QJsonValue(const QJsonObject&)>& present);
// Offset paging: `offset` and `limit` (default 20) of the request.
QJsonObject offsetPage(const SampleOperationRequest& request, const QJsonArray& items,
                       const std::function<QJsonValue(const QJsonObject&)>& present);

// The items in the order of less (stable).
QJsonArray sortedBy(const QJsonArray& items, const std::function<bool(const QJsonObject&, const QJsonObject&)>& less);
// Addresses on the sample site, as the data keeps them ("{site}/<path>", given from the server's own
// base address in each answer: SampleSiteAddress.h), and the address of a file uploaded under that
// id (an upload answers only the id).
QString siteUrl(const QString& path);
QString uploadedFileUrl(const QString& id);
// A fresh id for a new record ("<prefix><n>", unique in the file).
QString newId(const SampleData& data, const QString& file, const QString& prefix);

}  // namespace SampleCatalogue
