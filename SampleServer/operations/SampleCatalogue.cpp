/*
 * Reads and changes the JSON arrays behind the operations and shapes their records for answers.
 * Lookups hand out copies, so a change reaches the data only through saveRecord, removeRecords or
 * setValue, and a copy read before another save may be stale. An operation usually passes through
 * loggedIn, finds or filters records, and hands them to a paging function, whose callback expands
 * ids into user records for the shown items only. Nothing is held between calls outside the
 * SampleData passed in.
 */
#include "SampleServer/operations/SampleCatalogue.h"

#include "SampleServer/SampleSiteAddress.h"

#include <QDateTime>

#include <algorithm>
#include <vector>

namespace SampleCatalogue {

namespace {
const size_t kAnchorPageSize = 10;

// A missing or non-numeric time reads as 0, so such an item sorts behind dated ones.
qint64 createTimeOf(const QJsonValue& v) { return v.toObject().value("createTime").toInteger(); }

}  // namespace

SampleOperationResult tokenInvalid() {
  return SampleOperationResult::fail(StatusTokenInvalid, QStringLiteral("登录已失效, 请重新登录"));
}

SampleOperationResult missing(const QString& what) {
  return SampleOperationResult::fail(StatusFailed, QStringLiteral("%1 不存在").arg(what));
}

// A value that is missing or not an array gives an empty array, so callers can loop without
// checking.
QJsonArray records(const SampleData& data, const QString& file) { return data.value(file).toArray(); }

std::optional<QJsonObject> record(const SampleData& data, const QString& file, const QString& value,
                                  const QString& key) {
  // Without this, an empty id would match the first record that lacks the key, since a missing
  // field also converts to empty text.
  if (value.isEmpty()) return std::nullopt;
  // Read as const: walking a shared array that is not would copy it first.
  const QJsonArray all = records(data, file);
  for (const QJsonValue& v : all) {
    const QJsonObject o = v.toObject();
    const QJsonValue field = o.value(key);
    // Ids stored as numbers are compared by their text, so 12 in the data matches "12" from a
    // request.
    if (field.isString() ? field.toString() == value : field.toVariant().toString() == value) return o;
  }
  return std::nullopt;
}

// Replaces the whole record at its old position and merges nothing: a field absent from item is
// lost. Callers therefore change a full copy obtained from record.
void saveRecord(SampleData& data, const QString& file, const QJsonObject& item) {
  QJsonArray all = records(data, file);
  const QString id = item.value("id").toString();
  for (qsizetype i = 0; i < all.size(); ++i) {
    if (all[i].toObject().value("id").toString() == id) {
      all[i] = item;
      data.setValue(file, all);
      return;
    }
  }
  all.append(item);
  data.setValue(file, all);
}

void removeRecords(SampleData& data, const QString& file, const std::function<bool(const QJsonObject&)>& drop) {
  QJsonArray kept;
  for (const QJsonValue& v : records(data, file))
    if (!drop(v.toObject())) kept.append(v);
  data.setValue(file, kept);
}

std::optional<QJsonObject> loggedInUser(const SampleOperationRequest& request) {
  return record(request.data, QStringLiteral("users"), request.field("token"));
}

// The answer function is copied into the handler, which outlives this call. The user it receives
// is a snapshot, so later writes to the data do not show in it.
SampleOperationHandler loggedIn(std::function<SampleOperationResult(SampleOperationRequest&, const QJsonObject&)> answer) {
  return [answer](SampleOperationRequest& r) {
    const auto user = loggedInUser(r);
    return user ? answer(r, *user) : tokenInvalid();
  };
}

// Apply this once per item. On a second pass the publisher is an object, reads as an empty id, and
// would be replaced by a record with no user in it.
QJsonObject withPublisher(const SampleData& data, QJsonObject item) {
  item["publisher"] = userRecord(data, item.value("publisher").toString());
  return item;
}

// Every field not removed here goes out to clients, so a private field added to stored users must
// be removed here too.
QJsonObject userRecord(const QJsonObject& user) {
  QJsonObject out = user;
  out.remove("phone");
  out.remove("password");
  return out;
}

QJsonObject userRecord(const SampleData& data, const QString& userId) {
  const auto user = record(data, QStringLiteral("users"), userId);
  // An unknown user still gives an object holding the id, so the client finds the same shape.
  return user ? userRecord(*user) : QJsonObject{{"id", userId}};
}

QJsonObject postForApp(const SampleData& data, QJsonObject post) {
  // The check keeps a post without a publisher from gaining one with an empty id.
  if (post.contains("publisher")) post = withPublisher(data, post);
  post.remove("newsHtmlString");
  return post;
}

QJsonObject topicForApp(const SampleData& data, QJsonObject topic, const std::optional<QJsonObject>& viewer) {
  for (const char* key : {"publisher", "creator"})
    topic[key] = userRecord(data, topic.value(key).toString());
  const QJsonArray followed = viewer ? viewer->value("topicList").toArray() : QJsonArray();
  // Compares JSON values, type included: a topic id "3" is not found in a list holding the number
  // 3.
  topic["isFollowed"] = followed.contains(topic.value("id"));
  return topic;
}

QJsonObject anchorPage(const SampleOperationRequest& request, const QJsonArray& items,
                       const std::function<QJsonValue(const QJsonObject&)>& present) {
  const QString time = request.field("time");
  const bool newer = request.field("forward") == QLatin1String("true");
  bool ok = false;
  // Empty or non-numeric text leaves ok false, which switches the time filter off and gives the
  // newest page.
  const qint64 anchor = time.toLongLong(&ok);
  // Each item's time is read once (a JSON object finds a key by scanning), and only the page is
  // put in order: newest first, items of one time in the list's order.
  struct Dated {
    qint64 time;
    qsizetype index;
  };
  std::vector<Dated> selected;
  for (qsizetype i = 0; i < items.size(); ++i) {
    const qint64 created = createTimeOf(items[i]);
    if (!ok || (newer ? created > anchor : created < anchor)) selected.push_back({created, i});
  }
  const auto shown = std::min<size_t>(selected.size(), kAnchorPageSize);
  const auto newestFirst = [](const Dated& a, const Dated& b) {
    // partial_sort is not stable, so the index settles equal times.
    return a.time != b.time ? a.time > b.time : a.index < b.index;
  };
  std::partial_sort(selected.begin(), selected.begin() + qsizetype(shown), selected.end(), newestFirst);
  QJsonArray page;
  for (size_t i = 0; i < shown; ++i) page.append(present(items[selected[i].index].toObject()));
  // Uses the count before the cut: 10 matching items are a last page, 11 are not.
  return QJsonObject{{"list", page}, {"isLastPage", selected.size() <= kAnchorPageSize}};
}

QJsonObject offsetPage(const SampleOperationRequest& request, const QJsonArray& items,
                       const std::function<QJsonValue(const QJsonObject&)>& present) {
  // Both are clamped to the list's size, so no sum of them can overflow.
  const qsizetype offset = std::clamp<qsizetype>(request.field("offset").toLongLong(), 0, items.size());
  const QString limitText = request.field("limit");
  const qsizetype limit = limitText.isEmpty() ? 20 : std::clamp<qsizetype>(limitText.toLongLong(), 0, items.size());
  QJsonArray page;
  for (qsizetype i = offset; i < items.size() && i < offset + limit; ++i) page.append(present(items[i].toObject()));
  // With 45 items and limit 20, offset 20 reaches 40 and more follow; offset 40 reaches 60, so
  // that page is the last.
  return QJsonObject{{"list", page}, {"isLastPage", offset + limit >= items.size()}};
}

// The comparison must be strict, returning false for equal items, as std::stable_sort requires.
QJsonArray sortedBy(const QJsonArray& items, const std::function<bool(const QJsonObject&, const QJsonObject&)>& less) {
  std::vector<QJsonObject> all;
  for (const QJsonValue& v : items) all.push_back(v.toObject());
  std::stable_sort(all.begin(), all.end(), less);
  QJsonArray out;
  for (const QJsonObject& o : all) out.append(o);
  return out;
}

QString siteUrl(const QString& path) { return SampleSiteAddress::onSite(path); }

QString uploadedFileUrl(const QString& id) { return siteUrl(QStringLiteral("files/uploads/") + id); }

QString newId(const SampleData& data, const QString& file, const QString& prefix) {
  // Starts from the record count and steps over ids in use: with c1 and c3 left, c3 is tried first
  // and c4 returned. Nothing is reserved, so save the record before asking for another id.
  for (int n = int(records(data, file).size()) + 1;; ++n) {
    const QString id = prefix + QString::number(n);
    if (!record(data, file, id)) return id;
  }
}

int welfareState(const QJsonObject& activity, const std::optional<QJsonObject>& viewer) {
  enum { Ended = 1, WaitingForDraw = 2, Joined = 3, Open = 4, BelowLevel = 5 };
  if (activity.value("isEnd").toBool()) return Ended;
  const int total = activity.value("peopleTotalNumber").toInt();
  // A total of 0 means no limit, so such an activity is never full.
  const bool full = total > 0 && activity.value("currentPeopleNumber").toInt() >= total;
  // Tested before the viewer, so a full giveaway reports waiting even to those who joined it.
  if (activity.value("type").toInt() == 1 && full) return WaitingForDraw;
  if (!viewer) return Open;
  // Tested before the level, so a participant below the minimum still counts as joined.
  if (activity.value("participants").toArray().contains(viewer->value("id"))) return Joined;
  return viewer->value("level").toInt() < activity.value("minLevel").toInt() ? BelowLevel : Open;
}

}  // namespace SampleCatalogue
