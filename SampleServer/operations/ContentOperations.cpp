// Content, topics and banners: post lists and details, the news page, the itinerary, the headline
// page, banner lists, the star's home page, topic lists, search, creation, following.
#include "SampleServer/SampleOperationRegistry.h"
#include "SampleServer/operations/SampleCatalogue.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

using namespace SampleCatalogue;

namespace {

using Filter = std::function<bool(const QJsonObject&, const SampleOperationRequest&)>;

// Keeps the stored order and the stored form of each post. The filters therefore test raw fields
// such as the publisher's id, and postPage converts to the app's form afterwards.
QJsonArray postsWhere(const SampleOperationRequest& r, const Filter& keep) {
  QJsonArray out;
  for (const QJsonValue& v : records(r.data, "posts"))
    if (keep(v.toObject(), r)) out.append(v);
  return out;
}

SampleOperationResult postPage(const SampleOperationRequest& r, const QJsonArray& posts) {
  return SampleOperationResult::ok(anchorPage(r, posts, [&](const QJsonObject& p) { return postForApp(r.data, p); }));
}

// The returned handler outlives this call, so it holds its own copy of the filter. The request is
// handed to the filter on each call, which lets one filter read fields such as userId or topicId.
SampleOperationHandler postList(Filter keep) {
  return [keep](SampleOperationRequest& r) { return postPage(r, postsWhere(r, keep)); };
}

// A post without a numeric postsType reads as 0 and so counts as type 0, the one "news" lists.
bool ofType(const QJsonObject& p, int type) { return p.value("postsType").toInt() == type; }

// Shared by the gallery and activity details and by "newsdetail" when it isn't a PUT. The post's
// type is not checked, so each of them answers any existing post id.
SampleOperationResult postDetail(const SampleOperationRequest& r) {
  const auto post = record(r.data, "posts", r.field("postId"));
  if (!post) return SampleOperationResult::fail(StatusPostsGone, QStringLiteral("帖子已被删除"));
  return SampleOperationResult::ok(QJsonObject{{"posts", postForApp(r.data, *post)}});
}

SampleOperationRegistrar news("news", postList([](const QJsonObject& p, auto&) { return ofType(p, 0); }));
SampleOperationRegistrar galleries("galleries", postList([](const QJsonObject& p, auto&) { return ofType(p, 1); }));
SampleOperationRegistrar activities("activities", postList([](const QJsonObject& p, const SampleOperationRequest& r) {
  return !ofType(p, 0) && !ofType(p, 1) && p.value("publisher").toString() == r.field("userId");
}));
SampleOperationRegistrar topicActivities("topicactivities", postList([](const QJsonObject& p, const SampleOperationRequest& r) {
  return p.value("topicId").toString() == r.field("topicId");
}));
// Narrows the test of "topicactivities" by isTop, so a top post is in both lists. A post without
// the flag reads as false and stays out.
SampleOperationRegistrar topicTopPosts("topictopposts", postList([](const QJsonObject& p, const SampleOperationRequest& r) {
  return p.value("topicId").toString() == r.field("topicId") && p.value("isTop").toBool();
}));

// A visitor follows no topic: an empty last page, not a refusal (the community tab asks as it opens).
SampleOperationRegistrar followedTopicsActivities("followedtopicsactivities", [](SampleOperationRequest& r) {
  const auto user = loggedInUser(r);
  // The two refusals differ by the token: an empty one means a visitor and gets the empty page,
  // while a token that finds no user is answered as invalid. Testing only for a missing user would
  // merge the two cases.
  if (!user && r.field("token").isEmpty()) return postPage(r, QJsonArray());
  if (!user) return tokenInvalid();
  // The ids are compared as JSON values, so the type counts too: a topicId stored as the number 7
  // would not match "7" in topicList.
  const QJsonArray followed = user->value("topicList").toArray();
  return postPage(r, postsWhere(r, [&](const QJsonObject& p, auto&) {
    return ofType(p, 3) && followed.contains(p.value("topicId"));
  }));
});

// "newsdetail" answers the post to POST and the news page's HTML to PUT.
SampleOperationRegistrar newsDetail("newsdetail", SampleDataAccess::Reads, [](SampleOperationRequest& r) {
  if (r.method != QLatin1String("PUT")) return postDetail(r);
  const auto post = record(r.data, "posts", r.field("postId"));
  if (!post) return SampleOperationResult::fail(StatusPostsGone, QStringLiteral("帖子已被删除"));
  return SampleOperationResult::ok(QJsonObject{{"newsHtmlString", post->value("newsHtmlString")}});
});
SampleOperationRegistrar galleryDetail("gallerydetail", SampleDataAccess::Reads, postDetail);
SampleOperationRegistrar activityDetail("activitydetail", SampleDataAccess::Reads, postDetail);

// Groups the itinerary by month: the key moves out of each entry and becomes the name its group is
// listed under, as text because JSON names are strings. Entries a and b with month 1000 and c with
// month 2000 give {"1000": [a, b], "2000": [c]}, each group in stored order.
SampleOperationRegistrar travelList("travellist", [](SampleOperationRequest& r) {
  QJsonObject months;
  for (const QJsonValue& v : records(r.data, "travel")) {
    QJsonObject t = v.toObject();
    const QString month = QString::number(t.take("month").toInteger());
    // A month not seen yet gives an empty array here. The array is a copy, so it has to be put
    // back into months after the append.
    QJsonArray entries = months.value(month).toArray();
    entries.append(t);
    months[month] = entries;
  }
  return SampleOperationResult::ok(QJsonObject{{"list", months}});
});

SampleOperationRegistrar homepage("homepage", [](SampleOperationRequest& r) {
  // The itinerary is measured against settings' "now", the moment the data is dated to, and not
  // against the request's own time. Without that setting this is 0, and every entry with a
  // positive time counts as still to come.
  const qint64 now = r.data.value("settings").toObject().value("now").toInteger();
  QJsonObject next;
  for (const QJsonValue& v : records(r.data, "travel")) {
    const QJsonObject t = v.toObject();
    // Finds the earliest entry strictly after now in one pass, so the records need no order. With
    // now 100 and times 90, 300 and 200, 90 is skipped, 300 is taken and 200 then replaces it.
    if (t.value("time").toInteger() > now &&
        (next.isEmpty() || t.value("time").toInteger() < next.value("time").toInteger()))
      next = t;
  }
  // Leaves the emptiness tests below valid: removing from an empty object does nothing, and an
  // entry that was found still holds its time.
  next.remove("month");
  QJsonObject data{{"headerlinesbannerList", r.data.value("banners").toObject().value("headline")},
                   {"isHasNextTravel", !next.isEmpty()}};
  if (!next.isEmpty()) data["travel"] = next;
  return SampleOperationResult::ok(data);
});

// bannerType picks the list by its name in the banners data. A name that isn't there gives an
// undefined value, which QJsonObject doesn't store, so the answer then has no "list" at all.
SampleOperationRegistrar banners("banners", [](SampleOperationRequest& r) {
  return SampleOperationResult::ok(QJsonObject{{"list", r.data.value("banners").toObject().value(r.field("bannerType"))}});
});

SampleOperationRegistrar starHomePageDetail("starhomepagedetail", [](SampleOperationRequest& r) {
  const QString starId = r.field("starId");
  if (!record(r.data, "users", starId)) return missing(QStringLiteral("用户"));
  const QJsonObject flowers = r.data.value("flowers").toObject();
  QJsonArray top;
  for (const QJsonValue& g : flowers.value("givers").toArray()) {
    const QJsonObject giver = g.toObject();
    top.append(QJsonObject{{"giverIcon", userRecord(r.data, giver.value("giverId").toString()).value("userIcon")},
                           {"flowerNumberThisWeek", giver.value("flowerNumberThisWeek")}});
  }
  QJsonArray board;
  for (const QJsonValue& v : records(r.data, "guestbook")) {
    QJsonObject entry = v.toObject();
    // take() both reads the owner and drops it from the copy, so the answer doesn't carry it. The
    // first three entries for this star in stored order are kept; later ones are passed over.
    if (entry.take("owner").toString() != starId || board.size() >= 3) continue;
    // The stored entry holds only the publisher's id; the answer carries the user record in its
    // place.
    entry["publisher"] = userRecord(r.data, entry.value("publisher").toString());
    board.append(entry);
  }
  // giverTotalThisWeek is the length of the list built above, so the total and the list agree.
  return SampleOperationResult::ok(QJsonObject{
      {"userInfo", userRecord(r.data, starId)},
      {"flowerListThisWeek", QJsonObject{{"historyTotal", flowers.value("historyTotal")},
                                         {"giverTotalThisWeek", top.size()},
                                         {"giverTopListThisWeek", top}}},
      {"messageBoard", board}});
});

// Whether a topic answers a list's type filter: no filter takes every topic, and a topic created
// without a type (the creation form sends 0) takes posts of any kind, so every filter finds it.
bool topicMatchesType(const QJsonObject& topic, const QString& type) {
  if (type.isEmpty()) return true;
  const int own = topic.value("topicType").toInt();
  // A topic of type 2 is found by "2" but not by "3". The filter is compared as text, so "02"
  // would not find it either.
  return own == 0 || QString::number(own) == type;
}

// Highest "hot" first; a topic without the field counts as 0.
QJsonArray topicsSorted(const SampleData& data) {
  return sortedBy(records(data, "topics"),
                  [](const QJsonObject& a, const QJsonObject& b) { return a.value("hot").toInt() > b.value("hot").toInt(); });
}

// sortType 1: the hot topics, of one type when topicType is given; sortType 2: the viewer's followed topics.
SampleOperationRegistrar topicList("topiclist", [](SampleOperationRequest& r) {
  const auto viewer = loggedInUser(r);
  const bool followedOnly = r.field("sortType") == QLatin1String("2");
  // Only the followed list needs a login. This return also guarantees that viewer is set wherever
  // followedOnly is tested in the loop; the hot list goes on with an empty viewer for a visitor.
  if (followedOnly && !viewer) return tokenInvalid();
  const QString type = r.field("topicType");
  QJsonArray chosen;
  for (const QJsonValue& v : topicsSorted(r.data)) {
    const QJsonObject t = v.toObject();
    if (followedOnly && !viewer->value("topicList").toArray().contains(t.value("id"))) continue;
    if (!topicMatchesType(t, type)) continue;
    chosen.append(t);
  }
  return SampleOperationResult::ok(offsetPage(r, chosen, [&](const QJsonObject& t) { return topicForApp(r.data, t, viewer); }));
});

SampleOperationRegistrar topicDetail("topicdetail", [](SampleOperationRequest& r) {
  const auto topic = record(r.data, "topics", r.field("topicId"));
  if (!topic) return missing(QStringLiteral("话题"));
  return SampleOperationResult::ok(QJsonObject{{"topic", topicForApp(r.data, *topic, loggedInUser(r))}});
});

// The keyword may stand anywhere in the name, in either case, and an empty one matches every
// topic. Results keep the stored order, unlike "topiclist", which sorts by "hot".
SampleOperationRegistrar searchTopic("searchtopic", [](SampleOperationRequest& r) {
  const QString keyword = r.field("keyword");
  const QString type = r.field("topicType");
  QJsonArray found;
  for (const QJsonValue& v : records(r.data, "topics")) {
    const QJsonObject t = v.toObject();
    if (!t.value("name").toString().contains(keyword, Qt::CaseInsensitive)) continue;
    if (!topicMatchesType(t, type)) continue;
    found.append(t);
  }
  const auto viewer = loggedInUser(r);
  return SampleOperationResult::ok(anchorPage(r, found, [&](const QJsonObject& t) { return topicForApp(r.data, t, viewer); }));
});

SampleOperationRegistrar createTopic("createtopic", [](SampleOperationRequest& r) {
  const auto user = loggedInUser(r);
  if (!user) return tokenInvalid();
  const qint64 now = r.nowMs;
  // Taken once and kept, because the record's id and its share address must name the same topic.
  const QString id = newId(r.data, "topics", "");
  // A topicType that is missing or not a number becomes 0, which topicMatchesType lets through
  // every filter. The user is recorded as publisher and creator but their topicList is not
  // touched, so creating a topic doesn't follow it.
  saveRecord(r.data, "topics", QJsonObject{
      {"id", id}, {"iconUrl", uploadedFileUrl(r.field("topicIcon"))}, {"name", r.field("topicName")}, {"intro", r.field("topicIntro")},
      {"publisher", user->value("id")}, {"creator", user->value("id")}, {"creationDate", now}, {"createTime", now},
      {"topicType", r.field("topicType").toInt()}, {"shareUrl", siteUrl(QStringLiteral("topic?id=") + id)},
      {"hot", 0}});
  return SampleOperationResult::ok(QJsonObject{});
});

// Makes both handlers. The list is rebuilt without the topic and the topic is appended only when
// following, so repeating a request never leaves a duplicate. From [a, b, c], following a gives
// [b, c, a] and unfollowing b gives [a, c]; unfollowing a topic that isn't in the list leaves it
// as it was.
SampleOperationHandler setFollowed(bool follow) {
  return [follow](SampleOperationRequest& r) {
    auto user = loggedInUser(r);
    if (!user) return tokenInvalid();
    const QString topicId = r.field("topicId");
    // Applies to unfollowing as well: an id whose topic no longer exists is refused and stays in
    // the user's list.
    if (!record(r.data, "topics", topicId)) return missing(QStringLiteral("话题"));
    QJsonArray followed;
    for (const QJsonValue& v : user->value("topicList").toArray())
      if (v.toString() != topicId) followed.append(v);
    if (follow) followed.append(topicId);
    (*user)["topicList"] = followed;
    saveRecord(r.data, "users", *user);
    return SampleOperationResult::ok(QJsonObject{});
  };
}
SampleOperationRegistrar followTopic("followtopic", setFollowed(true));
SampleOperationRegistrar unfollowTopic("unfollowtopic", setFollowed(false));

}  // namespace
