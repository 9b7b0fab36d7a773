// Conversations: a post's comments and the author's replies, message boards, the user's messages
// and notices, and the heartbeat with the unread counts.
#include "SampleServer/SampleOperationRegistry.h"
#include "SampleServer/operations/SampleCatalogue.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>

using namespace SampleCatalogue;

namespace {

// Loads the post afresh, changes its count and saves the whole record, so a copy of the post read
// before this call is out of date afterwards. The count stops at zero: a post at 0 given -1 stays
// at 0. A post that no longer exists is passed over silently.
void addToCommentCount(SampleData& data, const QString& postId, int delta) {
  auto post = record(data, "posts", postId);
  if (!post) return;
  (*post)["commentNum"] = std::max(0, post->value("commentNum").toInt() + delta);
  saveRecord(data, "posts", *post);
}

SampleOperationResult postsGone() { return SampleOperationResult::fail(StatusPostsGone, QStringLiteral("帖子已被删除")); }

// The comment of that post, or nothing when the id names no comment of it.
std::optional<QJsonObject> commentOfPost(const SampleData& data, const QString& commentId, const QString& postId) {
  // The post check matters to callers that decide rights from the post named in the request.
  // Without it, the author of one post could answer a comment under another by pairing the two
  // ids.
  auto comment = record(data, "comments", commentId);
  if (!comment || idOf(*comment, "postId") != postId) return std::nullopt;
  return comment;
}

SampleOperationRegistrar commentList("commentlist", SampleDataAccess::Reads, [](SampleOperationRequest& r) {
  const QString postId = r.field("postId");
  if (!record(r.data, "posts", postId)) return postsGone();
  QJsonArray comments;
  // Held as a const array so that the loop does not detach the shared data and copy it.
  const QJsonArray all = records(r.data, "comments");
  for (const QJsonValue& v : all)
    if (idOf(v.toObject(), "postId") == postId) comments.append(v);
  // The callback runs only for the items of the page, so publishers are not looked up for comments
  // that are not shown.
  QJsonObject page = anchorPage(r, comments, [&](QJsonObject c) {
    c.remove("postId");
    return withPublisher(r.data, c);
  });
  // Counts every comment of the post, whatever the anchor: with 25 comments, a page of 10 still
  // reports 25.
  page["total"] = comments.size();
  return SampleOperationResult::ok(page);
});

SampleOperationRegistrar writeComment("writecomment", loggedIn([](SampleOperationRequest& r, const QJsonObject& user) {
  auto post = record(r.data, "posts", r.field("postId"));
  if (!post) return postsGone();
  // One reading of the clock fills both time fields. Paging orders by createTime, so that field
  // has to be present.
  const qint64 now = r.nowMs;
  const QString id = newId(r.data, "comments", "c");
  // The id is fresh, so saveRecord appends. The publisher is stored as a plain id and becomes a
  // user record only when the comment is listed.
  saveRecord(r.data, "comments", QJsonObject{{"id", id}, {"postId", r.field("postId")}, {"createTime", now}, {"time", now},
                                             {"content", r.field("content")}, {"publisher", idOf(user, "id")},
                                             {"landlordReply", ""}});
  addToCommentCount(r.data, r.field("postId"), 1);
  if (idOf(user, "id") == idOf(r.data.value("flowers").toObject(), "receiver")) {
    // The post is read again because addToCommentCount has just saved a new count. Saving the
    // earlier copy would undo it: a count raised from 4 to 5 would go back to 4.
    post = record(r.data, "posts", r.field("postId"));
    (*post)["isMxyVisit"] = true;
    saveRecord(r.data, "posts", *post);
  }
  return SampleOperationResult::ok(QJsonObject{{"id", id}});
}));

// The author of the post answers a comment, or takes the answer back; nobody else may do either.
SampleOperationHandler landlordReply(bool set) {
  // The flag is captured by value because the handler is called long after landlordReply has
  // returned.
  return loggedIn([set](SampleOperationRequest& r, const QJsonObject& user) {
    const auto post = record(r.data, "posts", r.field("postId"));
    if (!post) return postsGone();
    auto comment = commentOfPost(r.data, r.field("commentId"), r.field("postId"));
    if (!comment) return missing(QStringLiteral("评论"));
    if (idOf(*post, "publisher") != idOf(user, "id"))
      return SampleOperationResult::fail(StatusFailed, set ? QStringLiteral("只有楼主可以回复") : QStringLiteral("只有楼主可以删除回复"));
    (*comment)["landlordReply"] = set ? r.field("content") : QString();
    // An answer taken back is stored as an empty string, the value a new comment starts with, so
    // "no answer" has a single form.
    saveRecord(r.data, "comments", *comment);
    return SampleOperationResult::ok(QJsonObject{});
  });
}
SampleOperationRegistrar replyComment("replycomment", landlordReply(true));
SampleOperationRegistrar deleteCommentReply("deletecommentreply", landlordReply(false));

// Only the comment's own publisher may delete it; the post's author may not delete others'.
SampleOperationRegistrar deleteComment("deletecomment", loggedIn([](SampleOperationRequest& r, const QJsonObject& user) {
  if (!record(r.data, "posts", r.field("postId"))) return postsGone();
  const auto comment = commentOfPost(r.data, r.field("commentId"), r.field("postId"));
  if (!comment) return missing(QStringLiteral("评论"));
  if (idOf(*comment, "publisher") != idOf(user, "id"))
    return SampleOperationResult::fail(StatusFailed, QStringLiteral("不能删除别人的评论"));
  // The predicate refers to the local copy of the comment, which stays valid while the stored
  // array is rebuilt.
  removeRecords(r.data, "comments", [&](const QJsonObject& c) { return idOf(c, "id") == idOf(*comment, "id"); });
  // Reached only when the comment was found above, so deleting the same comment twice lowers the
  // count once.
  addToCommentCount(r.data, r.field("postId"), -1);
  return SampleOperationResult::ok(QJsonObject{});
}));

// Needs no login. Entries keep their stored order, since offsetPage does not sort; they come out
// newest first because writeguestbook puts each new one at the front.
SampleOperationRegistrar guestBookList("guestbooklist", [](SampleOperationRequest& r) {
  QJsonArray entries;
  for (const QJsonValue& v : records(r.data, "guestbook"))
    if (idOf(v.toObject(), "owner") == r.field("userId")) entries.append(v);
  QJsonObject page = offsetPage(r, entries, [&](QJsonObject e) {
    e.remove("owner");
    return withPublisher(r.data, e);
  });
  page["total"] = entries.size();
  return SampleOperationResult::ok(page);
});

// A message holding a word the board does not take is refused, so a client can see a write fail.
constexpr auto kRefusedBoardWord = "违禁";

SampleOperationRegistrar writeGuestBook("writeguestbook", loggedIn([](SampleOperationRequest& r, const QJsonObject& user) {
  if (!record(r.data, "users", r.field("receiver"))) return missing(QStringLiteral("用户"));
  // Matches the word anywhere in the text, and before anything is stored, so a refused message
  // leaves the board as it was.
  if (r.field("content").contains(QString::fromUtf8(kRefusedBoardWord)))
    return SampleOperationResult::fail(StatusFailed, QStringLiteral("留言含有违禁内容"));
  QJsonArray entries = records(r.data, "guestbook");
  const QString id = newId(r.data, "guestbook", "gb");
  // Prepended by hand because saveRecord would append, which would put the newest entry on the
  // last page.
  entries.prepend(QJsonObject{{"id", id}, {"owner", r.field("receiver")}, {"time", r.nowMs}, {"content", r.field("content")},
                              {"publisher", idOf(user, "id")}, {"landlordReply", ""}, {"isMxyVisit", false}});
  r.data.setValue("guestbook", entries);
  return SampleOperationResult::ok(QJsonObject{{"id", id}});
}));

// The owner of the board answers an entry, or takes the answer back.
SampleOperationHandler boardReply(bool set) {
  return loggedIn([set](SampleOperationRequest& r, const QJsonObject& user) {
    auto entry = record(r.data, "guestbook", r.field("guestbookId"));
    if (!entry) return missing(QStringLiteral("留言"));
    if (idOf(*entry, "owner") != idOf(user, "id"))
      return SampleOperationResult::fail(StatusFailed, QStringLiteral("只有留言板主人可以回复"));
    (*entry)["landlordReply"] = set ? r.field("content") : QString();
    (*entry)["isMxyVisit"] = set;
    // The reply text and the visit flag are saved in one record, so they change together: both set
    // by a reply, both reset when it is withdrawn.
    saveRecord(r.data, "guestbook", *entry);
    return SampleOperationResult::ok(QJsonObject{});
  });
}
SampleOperationRegistrar guestBookReply("guestbookreply", boardReply(true));
SampleOperationRegistrar deleteGuestbookReply("deleteguestbookreply", boardReply(false));

SampleOperationRegistrar deleteGuestBook("deleteguestbook", loggedIn([](SampleOperationRequest& r, const QJsonObject& user) {
  const auto entry = record(r.data, "guestbook", r.field("guestbookId"));
  // The request must also name the board's owner. An entry on another board gets the same answer
  // as an unknown id.
  if (!entry || idOf(*entry, "owner") != r.field("messageBoardMasterId")) return missing(QStringLiteral("留言"));
  const QString me = idOf(user, "id");
  // Either side may delete: the owner of the board or the writer of the entry. This is wider than
  // for comments.
  if (idOf(*entry, "owner") != me && idOf(*entry, "publisher") != me)
    return SampleOperationResult::fail(StatusFailed, QStringLiteral("不能删除别人的留言"));
  removeRecords(r.data, "guestbook", [&](const QJsonObject& e) { return idOf(e, "id") == idOf(*entry, "id"); });
  return SampleOperationResult::ok(QJsonObject{});
}));

// Shared by the message list and the heartbeat, so the unread count covers the same messages the
// user can list.
QJsonArray messagesOf(const SampleData& data, const QString& userId) {
  QJsonArray mine;
  for (const QJsonValue& v : records(data, "messages"))
    if (idOf(v.toObject(), "receiver") == userId) mine.append(v);
  return mine;
}

SampleOperationRegistrar messageList("messagelist", loggedIn([](SampleOperationRequest& r, const QJsonObject& user) {
  return SampleOperationResult::ok(anchorPage(r, messagesOf(r.data, idOf(user, "id")), [&](QJsonObject m) {
    m.remove("receiver");
    return withPublisher(r.data, m);
  }));
}));

// Notices have no receiver, so every user gets the same ones; the login is still required.
SampleOperationRegistrar noticeList("noticelist", loggedIn([](SampleOperationRequest& r, const QJsonObject&) {
  return SampleOperationResult::ok(anchorPage(r, records(r.data, "notices"), [](const QJsonObject& n) { return n; }));
}));

// Counts items strictly later than the given time, so the last item seen is not counted again:
// times 100, 200 and 300 against "200" give 1. With no time the answer is 0, not the whole list.
int newerThan(const QJsonArray& items, const QString& time) {
  if (time.isEmpty()) return 0;
  const qint64 anchor = time.toLongLong();
  int n = 0;
  for (const QJsonValue& v : items) n += v.toObject().value("createTime").toInteger() > anchor;
  return n;
}

// No read state is kept here: the unread counts depend wholly on the two times the client sends.
SampleOperationRegistrar heartbeat("heartbeat", loggedIn([](SampleOperationRequest& r, const QJsonObject& user) {
  // When no receiver is set the id is empty, userRecord returns a record without isOnline, and the
  // star is reported offline.
  const QString starId = idOf(r.data.value("flowers").toObject(), "receiver");
  return SampleOperationResult::ok(QJsonObject{
      {"numberOfNewMessages", newerThan(messagesOf(r.data, idOf(user, "id")), r.field("lastMessageTime"))},
      {"numberOfNewNotice", newerThan(records(r.data, "notices"), r.field("lastNoticeTime"))},
      {"isMxyOnline", userRecord(r.data, starId).value("isOnline").toBool()}});
}));

}  // namespace
