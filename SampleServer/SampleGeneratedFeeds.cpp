/*
 * Builds posts and comments by rule from a running index, with nothing random, so the same data
 * and count give the same feeds. add takes the kept arrays out, lets one maker per feed build each
 * post on the common fields of post(), appends the comments that the post's count promises, and
 * puts both arrays back.
 */
#include "SampleServer/SampleGeneratedFeeds.h"

#include "SampleServer/SampleData.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace {

// Times here are in milliseconds.
constexpr qint64 kMinute = 60 * 1000;
const char kStarId[] = "5a3c9e1d7b2f40c8e6d19a47";
const char kFanId[] = "5a3c9e1d7b2f40c8e6d10002";
const char* const kCommenters[] = {"5a3c9e1d7b2f40c8e6d10001", "5a3c9e1d7b2f40c8e6d10002", "5a3c9e1d7b2f40c8e6d10003"};

// A sample picture at an address of this post's own.
QString picture(int number, const QString& postId, int index) {
  // Six picture files are used in turn, and the query makes the address differ: number 7, post
  // "gn8", index 0 gives "photo2.png?post=gn8-0".
  return QStringLiteral("{site}/files/images/photo%1.png?post=%2-%3").arg(number % 6 + 1).arg(postId).arg(index);
}

// The three sizes of one entry name neighbouring picture files but share one query; for k = 0 they
// are photo1, photo2 and photo3.
QJsonArray album(const QString& postId, int pictures) {
  QJsonArray out;
  for (int k = 0; k < pictures; ++k)
    out.append(QJsonObject{{"smallImageUrl", picture(k, postId, k)},
                           {"mediumImageUrl", picture(k + 1, postId, k)},
                           {"largeImageUrl", picture(k + 2, postId, k)},
                           {"size", "80x80"}});
  return out;
}

// The fields common to the four feeds. The type is what tells the feeds apart once their posts lie
// in one array: 0 news, 1 picture sets, 2 the star's, 3 the fans'.
QJsonObject post(const QString& id, int type, qint64 time, int comments) {
  return QJsonObject{{"id", id},
                     {"postsType", type},
                     {"createTime", time},
                     {"time", time},
                     {"commentNum", comments},
                     {"shareUrl", QStringLiteral("{site}/share?id=") + id},
                     {"isRead", false},
                     {"isDistillate", false},
                     {"isTop", false},
                     {"isMxyVisit", false},
                     {"tipInfo", QJsonObject{{"latestTipPeople", QJsonArray()}, {"tipPeopleTotal", 0}}}};
}

QJsonObject newsPost(const QString& id, int i, qint64 time, int comments) {
  QJsonObject p = post(id, 0, time, comments);
  p["title"] = QStringLiteral("星遥新闻第%1期").arg(i + 1);
  p["source"] = QStringLiteral("娱乐周刊");
  p["content"] = QStringLiteral("新闻摘要 %1：星遥近况一览。").arg(i + 1);
  p["coverImageUrl"] = picture(i, id, 0);
  p["newsHtmlString"] = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><h1>星遥新闻第%1期</h1>"
                                       "<p>今天星遥和澜星们见面，分享了新歌背后的故事。</p></body></html>")
                            .arg(i + 1);
  return p;
}

QJsonObject pictureSet(const QString& id, int i, qint64 time, int comments) {
  QJsonObject p = post(id, 1, time, comments);
  p["title"] = QStringLiteral("高清图集 %1").arg(i + 1);
  p["source"] = QStringLiteral("官方工作室");
  p["content"] = QStringLiteral("图集 %1 的说明").arg(i + 1);
  p["coverImageUrl"] = picture(i, id, 0);
  p["imageAlbumList"] = album(id, 3);
  return p;
}

QJsonObject starPost(const QString& id, int i, qint64 time, int comments) {
  QJsonObject p = post(id, 2, time, comments);
  p["publisher"] = kStarId;
  p["content"] = QStringLiteral("今天的心情 %1：谢谢你们！").arg(i + 1);
  // With kVoiceEvery at 4 these are i = 1, 5, 9 and so on. They are odd, so none of them is a post
  // with the long comment list (i = 0, 8, 16).
  if (i % SampleGeneratedFeeds::kVoiceEvery == 1) {
    p["topicId"] = "2";
    p["topicName"] = QStringLiteral("星遥的声音");
    p["topicType"] = 3;
    p["audioUrl"] = QStringLiteral("{site}/files/voice/voice1.mp3?post=") + id;
    p["audioSpectrum"] = "1,3,5,2,4,6,3,1";
    p["audioLength"] = 3;
  } else {
    p["topicId"] = "1";
    p["topicName"] = QStringLiteral("穆星遥的日常");
    p["topicType"] = 1;
    p["imageAlbumList"] = album(id, 1);
  }
  return p;
}

QJsonObject fanPost(const QString& id, int i, qint64 time, int comments) {
  QJsonObject p = post(id, 3, time, comments);
  p["publisher"] = kFanId;
  p["content"] = QStringLiteral("澜星的分享 %1").arg(i + 1);
  p["topicId"] = "3";
  p["topicName"] = QStringLiteral("舞台瞬间");
  p["topicType"] = 1;
  // One, two or three pictures in turn.
  p["imageAlbumList"] = album(id, 1 + i % 3);
  return p;
}

}  // namespace

void SampleGeneratedFeeds::add(SampleData& data, int postsPerFeed) {
  // The settings must already hold "now": a missing one reads as 0 and would date the posts before
  // 1970.
  const qint64 now = data.value("settings").toObject().value("now").toInteger();
  // These arrays are copies; the data sees the new entries only at the setValue calls below. Call
  // this once per data set, as a second run would append the same ids again.
  QJsonArray posts = data.value("posts").toArray();
  QJsonArray comments = data.value("comments").toArray();
  using Make = QJsonObject (*)(const QString&, int, qint64, int);
  // The prefixes keep ids apart between feeds: the first posts are "gn1", "gg1", "gs1" and "gf1".
  const struct {
    const char* prefix;
    Make make;
  } feeds[] = {{"gn", newsPost}, {"gg", pictureSet}, {"gs", starPost}, {"gf", fanPost}};
  // Counts on across posts and feeds, so no two generated comments share an id.
  int commentNumber = 0;
  for (const auto& feed : feeds) {
    // Older than the sample's own posts, a minute apart, so paging by time reaches every one.
    const qint64 newest = now - 2 * 24 * 60 * kMinute;
    for (int i = 0; i < postsPerFeed; ++i) {
      const QString id = QString::fromLatin1(feed.prefix) + QString::number(i + 1);
      const qint64 time = newest - i * kMinute;
      // Eight posts in a row have 25, 1, 0, 1, 0, 1, 0 and 1 comments, 29 together.
      const int commentCount = i % kCommentedEvery == 0 ? kCommentsOfACommentedPost : i % 2;
      posts.append(feed.make(id, i, time, commentCount));
      for (int c = 0; c < commentCount; ++c) {
        // One second apart, starting a second after the post: the 25th comes 25 seconds after it,
        // still before the next newer post of the feed.
        const qint64 written = time + (c + 1) * 1000;
        comments.append(QJsonObject{{"id", QStringLiteral("gc%1").arg(++commentNumber)},
                                    {"postId", id},
                                    {"createTime", written},
                                    {"time", written},
                                    {"content", QStringLiteral("评论 %1：支持星遥！").arg(c + 1)},
                                    {"publisher", kCommenters[c % 3]},
                                    {"landlordReply", ""}});
      }
    }
  }
  data.setValue("posts", posts);
  data.setValue("comments", comments);
}
