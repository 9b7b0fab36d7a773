// Welfare, gifts, posting and reports: giveaways and prop exchanges, giving and buying props, the
// flower givers, tips, new posts, reports, feedback and online time.
#include "SampleServer/SampleOperationRegistry.h"
#include "SampleServer/operations/SampleCatalogue.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

using namespace SampleCatalogue;

namespace {

// Handles what users do with coins and props, and stores what they post or send in. Handlers that
// change the user copy the record loggedIn hands them, edit its integral, propList or flags, and
// write it back with saveRecord. Refusals are returned before the first save, so a refused request
// stores nothing. propCount and addProps are the shared way to read and change propList, while
// activityForList shapes the welfare entries. The flowers record links two operations: giveprop
// updates its givers, and submitactivity reads its receiver to choose the kind of post.
const int kCoinsPerProp = 10;

QJsonObject activityForList(const QJsonObject& a, const std::optional<QJsonObject>& viewer) {
  QJsonObject out;
  for (const char* key : {"id", "coverImageUrl", "title", "peopleTotalNumber", "currentPeopleNumber", "isEnd", "type",
                          "limitation", "propCode", "propPrice"})
    out[key] = a.value(key);
  out["state"] = welfareState(a, viewer);
  return out;
}

// Reads the first entry with this code; a user without one counts as having 0.
int propCount(const QJsonObject& user, int code) {
  for (const QJsonValue& p : user.value("propList").toArray())
    if (p.toObject().value("propCode").toInt() == code) return p.toObject().value("number").toInt();
  return 0;
}

// JSON values are copies, so the changed entry has to go back into the array and the array back
// into the user. A negative delta takes props away: 3 with a delta of -2 becomes 1. Nothing here
// stops the number going below zero, so callers that take props check propCount first. The caller
// also saves the user.
void addProps(QJsonObject& user, int code, int delta) {
  QJsonArray props = user.value("propList").toArray();
  for (qsizetype i = 0; i < props.size(); ++i) {
    QJsonObject p = props[i].toObject();
    if (p.value("propCode").toInt() != code) continue;
    p["number"] = p.value("number").toInt() + delta;
    props[i] = p;
    user["propList"] = props;
    return;
  }
}

SampleOperationResult lackOfProps() { return SampleOperationResult::fail(StatusFailed, QStringLiteral("道具数量不足")); }
SampleOperationResult lackOfCoins() { return SampleOperationResult::fail(StatusLackOfGoldCoins, QStringLiteral("金币不足")); }

SampleOperationRegistrar welfareActivityList("welfareactivitylist", [](SampleOperationRequest& r) {
  // Looked up once for the whole page; it may be absent, as the list needs no login.
  const auto viewer = loggedInUser(r);
  return SampleOperationResult::ok(
      offsetPage(r, records(r.data, "welfare"), [&](const QJsonObject& a) { return activityForList(a, viewer); }));
});

// propNumber props of the activity's code, paid with propPrice coins each; too few coins is 300013.
SampleOperationRegistrar propExchange("welfarepropexchange", loggedIn([](SampleOperationRequest& r, const QJsonObject& found) {
  QJsonObject user = found;
  auto activity = record(r.data, "welfare", r.field("welfareId"));
  // Only type 2 activities are exchanges; type 1 is what participatewelfareactivity accepts.
  if (!activity || activity->value("type").toInt() != 2) return missing(QStringLiteral("福利"));
  const qint64 number = r.field("propNumber").toLongLong();
  const qint64 total = activity->value("peopleTotalNumber").toInteger();
  const qint64 taken = activity->value("currentPeopleNumber").toInteger();
  const int code = activity->value("propCode").toInt();
  // A total of -1 means no limit. Otherwise the last prop can still be taken: with a total of 100
  // and 98 taken, 2 pass and 3 are refused. The cap of 9999 also keeps the later cast of number to
  // int in range.
  if (number <= 0 || number > 9999 || (total != -1 && taken + number > total))
    return SampleOperationResult::fail(StatusFailed, QStringLiteral("可兑换数量不足"));
  const qint64 cost = number * activity->value("propPrice").toInteger();
  if (user.value("integral").toInteger() < cost) return lackOfCoins();
  user["integral"] = user.value("integral").toInteger() - cost;
  addProps(user, code, int(number));
  (*activity)["currentPeopleNumber"] = taken + number;
  saveRecord(r.data, "welfare", *activity);
  saveRecord(r.data, "users", user);
  // taken still holds the count from before this exchange, so number is subtracted as well: a
  // total of 100 with 40 taken and 5 exchanged now leaves 55.
  return SampleOperationResult::ok(QJsonObject{{"userInfo", userRecord(user)}, {"remainingPropNumber", total - taken - number}});
}));

SampleOperationRegistrar giveProp("giveprop", loggedIn([](SampleOperationRequest& r, const QJsonObject& found) {
  QJsonObject user = found;
  const QString receiver = r.field("receiver");
  if (receiver == idOf(user, "id")) return SampleOperationResult::fail(StatusFailed, QStringLiteral("不能送给自己"));
  if (!record(r.data, "users", receiver)) return missing(QStringLiteral("用户"));
  const int code = r.field("propCode").toInt();
  const int number = r.field("propNumber").toInt();
  // Text that is not a number reads as 0 and is refused here. A negative number must not pass
  // either, since the negated delta below would then add props to the giver.
  if (number <= 0 || propCount(user, code) < number) return lackOfProps();
  addProps(user, code, -number);
  // Read before the flag is set, so isFirst is true only for the user's first gift.
  const bool first = !user.value("hasGivenProp").toBool();
  user["hasGivenProp"] = true;
  saveRecord(r.data, "users", user);
  QJsonObject flowers = r.data.value("flowers").toObject();
  // Only gifts to the receiver named in the flowers record count towards the givers' ranking; a
  // gift to another user just costs the giver the props.
  if (idOf(flowers, "receiver") == receiver) {
    QJsonArray givers = flowers.value("givers").toArray();
    bool counted = false;
    for (qsizetype i = 0; i < givers.size(); ++i) {
      QJsonObject g = givers[i].toObject();
      if (idOf(g, "giverId") != idOf(user, "id")) continue;
      // Repeated gifts add up in one entry: a giver with 4 who gives 3 more has 7. A giver not yet
      // listed is appended after the loop.
      g["flowerNumberThisWeek"] = g.value("flowerNumberThisWeek").toInt() + number;
      givers[i] = g;
      counted = true;
    }
    if (!counted) givers.append(QJsonObject{{"giverId", user.value("id")}, {"flowerNumberThisWeek", number}});
    // Stored with the largest giver first, so the order is renewed after each counted gift.
    flowers["givers"] = sortedBy(givers, [](const QJsonObject& a, const QJsonObject& b) {
      return a.value("flowerNumberThisWeek").toInt() > b.value("flowerNumberThisWeek").toInt();
    });
    flowers["historyTotal"] = flowers.value("historyTotal").toInt() + number;
    r.data.setValue("flowers", flowers);
  }
  const auto topic = record(r.data, "topics", "5");
  return SampleOperationResult::ok(QJsonObject{{"userInfo", userRecord(user)}, {"isFirst", first},
                                               {"topicId", topic->value("id")}, {"topicName", topic->value("name")},
                                               {"topicType", topic->value("topicType")}});
}));

SampleOperationRegistrar buyProp("buyprop", loggedIn([](SampleOperationRequest& r, const QJsonObject& found) {
  QJsonObject user = found;
  const int number = r.field("propNumber").toInt();
  const int cost = number * kCoinsPerProp;
  // Refused before the coins are compared: a negative number makes a negative cost, which would
  // pass that check and raise the balance.
  if (number <= 0) return lackOfProps();
  if (user.value("integral").toInt() < cost) return lackOfCoins();
  user["integral"] = user.value("integral").toInt() - cost;
  addProps(user, r.field("propCode").toInt(), number);
  saveRecord(r.data, "users", user);
  return SampleOperationResult::ok(userRecord(user));
}));

// A tip costs the tipper coins; nobody tips a post twice or their own post.
SampleOperationRegistrar tip("tip", loggedIn([](SampleOperationRequest& r, const QJsonObject& found) {
  QJsonObject user = found;
  auto post = record(r.data, "posts", r.field("postId"));
  if (!post) return SampleOperationResult::fail(StatusPostsGone, QStringLiteral("帖子已被删除"));
  QJsonArray tipped = user.value("tipPosts").toArray();
  if (idOf(*post, "publisher") == idOf(user, "id")) return SampleOperationResult::fail(StatusFailed, QStringLiteral("不能打赏自己的帖子"));
  // The ids are compared as JSON values, which works because the same post id value is appended to
  // tipPosts below.
  if (tipped.contains(post->value("id"))) return SampleOperationResult::fail(StatusFailed, QStringLiteral("已经打赏过了"));
  // The price comes from the data's settings; without a tipCost there it reads as 0 and the tip is
  // free.
  const int cost = r.data.value("settings").toObject().value("tipCost").toInt();
  if (user.value("integral").toInt() < cost) return lackOfCoins();
  user["integral"] = user.value("integral").toInt() - cost;
  tipped.append(post->value("id"));
  user["tipPosts"] = tipped;
  QJsonObject tipInfo = post->value("tipInfo").toObject();
  QJsonArray people = tipInfo.value("latestTipPeople").toArray();
  // The newest tipper goes first, and the list keeps icons, not user ids. It is not shortened
  // here.
  people.prepend(user.value("userIcon"));
  tipInfo["latestTipPeople"] = people;
  tipInfo["tipPeopleTotal"] = tipInfo.value("tipPeopleTotal").toInt() + 1;
  (*post)["tipInfo"] = tipInfo;
  saveRecord(r.data, "posts", *post);
  saveRecord(r.data, "users", user);
  return SampleOperationResult::ok(userRecord(user));
}));

// Empty pieces are skipped, so "a,,b" gives two albums and an empty list gives none. The one
// uploaded file stands in for all three sizes.
QJsonArray albumsOf(const QString& imageList) {
  QJsonArray albums;
  for (const QString& id : imageList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QString url = uploadedFileUrl(id);
    albums.append(QJsonObject{{"smallImageUrl", url}, {"mediumImageUrl", url}, {"largeImageUrl", url}, {"size", ""}});
  }
  return albums;
}

SampleOperationRegistrar submitPosts("submitactivity", loggedIn([](SampleOperationRequest& r, const QJsonObject& found) {
  QJsonObject user = found;
  if (!record(r.data, "topics", r.field("topicId"))) return missing(QStringLiteral("话题"));
  // The first post is what the client's popup rewards ("鲜花x1 澜星币x5", on isFirst): credited here
  // once, the answer carrying no record; the client sees it when it next reads the user.
  const bool first = !user.value("hasPosted").toBool();
  user["hasPosted"] = true;
  if (first) {
    const QJsonObject settings = r.data.value("settings").toObject();
    // The flowers are credited under the prop code of the first entry in the data's props, so the
    // order of that list matters.
    addProps(user, r.data.value("props").toArray().first().toObject().value("propCode").toInt(),
             settings.value("firstPostFlowers").toInt());
    user["integral"] = user.value("integral").toInteger() + settings.value("firstPostCoins").toInteger();
  }
  saveRecord(r.data, "users", user);
  const qint64 now = r.nowMs;
  const bool voice = r.field("topicType") == QLatin1String("3");
  // A post by the user the flowers record names as receiver gets postsType 2, any other 3.
  const bool star = idOf(user, "id") == idOf(r.data.value("flowers").toObject(), "receiver");
  // Made before the post is built, because the share address contains it too.
  const QString id = newId(r.data, "posts", "p");
  QJsonObject post{{"id", id}, {"postsType", star ? 2 : 3}, {"createTime", now}, {"time", now},
                   {"shareUrl", siteUrl(QStringLiteral("share?id=") + id)},
                   {"publisher", user.value("id")}, {"content", voice ? QString() : r.field("text")},
                   {"topicId", r.field("topicId")}, {"topicName", r.field("topicName")},
                   {"topicType", r.field("topicType").toInt()}, {"commentNum", 0}, {"isTop", false},
                   {"isDistillate", false}, {"isMxyVisit", false},
                   {"tipInfo", QJsonObject{{"latestTipPeople", QJsonArray()}, {"tipPeopleTotal", 0}}}};
  // A voice post carries audio fields and empty content; the other topic types carry their text
  // and an album list, which may be empty.
  if (voice) {
    post["audioUrl"] = uploadedFileUrl(r.field("audio"));
    post["audioSpectrum"] = r.field("audioSpectrum");
    post["audioLength"] = r.field("audioLength").toInt();
  } else {
    post["imageAlbumList"] = albumsOf(r.field("imageList"));
  }
  saveRecord(r.data, "posts", post);
  return SampleOperationResult::ok(QJsonObject{{"isFirst", first}});
}));

// Requests that are only kept: reports, feedback and online-time points.
SampleOperationHandler keep(const QString& file, const QStringList& fields) {
  // file and fields are captured by value, as the handler runs after keep has returned.
  return [file, fields](SampleOperationRequest& r) {
    QJsonObject item{{"id", newId(r.data, file, file)}, {"userId", r.field("userId")}, {"time", r.nowMs}};
    for (const QString& f : fields) item[f] = r.field(f);
    saveRecord(r.data, file, item);
    return SampleOperationResult::ok(file == QLatin1String("feedback") ? QJsonObject{{"isFirst", false}} : QJsonObject{});
  };
}
SampleOperationRegistrar report("reportactivity", loggedIn([](SampleOperationRequest& r, const QJsonObject&) {
  if (!record(r.data, "posts", r.field("postId"))) return SampleOperationResult::fail(StatusPostsGone, QStringLiteral("帖子已被删除"));
  // Builds the storing handler and runs it at once, so a report is kept only after the post is
  // found.
  return keep("reports", {"postId"})(r);
}));
SampleOperationRegistrar feedback("feedback", loggedIn([](SampleOperationRequest& r, const QJsonObject&) {
  return keep("feedback", {"text", "imageList"})(r);
}));
// Registered without loggedIn and with no extra fields, so an entry holds just the id, the userId
// as sent and the time.
SampleOperationRegistrar onlineTime("useronlinetimereport", keep("onlinetime", {}));

}  // namespace
