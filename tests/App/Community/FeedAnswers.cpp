/*
 * Builds the reply bodies that tests feed to a scripted transport, as compact JSON. A page turns
 * each Post and its running index into a post object, and the shared envelope then wraps the list
 * with status 1; the user record uses the same envelope. A refusal skips the envelope and carries
 * just a status and a text. Times follow from the index alone, so a test can work out the anchor a
 * client should send.
 */
#include "FeedAnswers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Milliseconds, the time of the post at index 0. The fans' paging test spells out the same number
// in its expected anchors, so the two must change together.
constexpr qint64 kNewestFeedPostTime = 1765472400000;

QJsonObject feedPostJson(const FeedAnswers::Post& post, int index) {
  QJsonArray albums;
  for (int i = 0; i < post.pictures; ++i)
    albums.append(QJsonObject{{"smallImageUrl", QStringLiteral("http://127.0.0.1:1/%1-%2-small.png").arg(post.id).arg(i)},
                              {"mediumImageUrl", QStringLiteral("http://127.0.0.1:1/%1-%2.png").arg(post.id).arg(i)},
                              {"size", "80x80"}});
  QJsonArray tippers;
  for (int i = 0; i < post.tippers; ++i) tippers.append(QStringLiteral("http://127.0.0.1:1/tipper-%1.png").arg(i));
  // Index 2 gives 1765472400000 - 7200000 = 1765465200000. The cast keeps the product in 64 bits;
  // in a 32-bit int it would overflow from index 597 on.
  const qint64 time = kNewestFeedPostTime - qint64(index) * 3600 * 1000;
  QJsonObject json{{"id", post.id},
                   {"postsType", 3},
                   {"createTime", time},
                   {"time", time},
                   {"commentNum", index},
                   {"isTop", post.isTop},
                   {"publisher", QJsonObject{{"id", post.publisherId}, {"nickname", "晚风"}, {"level", 3}}},
                   {"content", QStringLiteral("打卡第 %1 天：今天也在为星遥加油，一起等新歌！").arg(post.id)},
                   {"topicId", post.topicId},
                   {"topicName", post.topicName},
                   {"topicType", post.topicType},
                   {"tipInfo", QJsonObject{{"latestTipPeople", tippers}, {"tipPeopleTotal", post.tippers}}},
                   {"imageAlbumList", albums}};
  // Just topic type 3, the one shown in a voice cell, gets the audio keys.
  if (post.topicType == 3) {
    json.insert("audioUrl", QStringLiteral("http://127.0.0.1:1/%1.mp3").arg(post.id));
    json.insert("audioSpectrum", "1,3,5,2,4,6,3,1,2,5,3,4");
    json.insert("audioLength", 12);
  }
  return json;
}

QByteArray feedEnvelope(const QJsonObject& data) {
  return QJsonDocument(QJsonObject{{"status", 1}, {"msg", ""}, {"data", data}}).toJson(QJsonDocument::Compact);
}

}  // namespace

QByteArray FeedAnswers::postsPage(const QList<Post>& posts, bool isLastPage, int firstIndex) {
  QJsonArray list;
  // Pass the number of posts already sent as firstIndex, so that a following page continues with
  // older times.
  for (int i = 0; i < posts.size(); ++i) list.append(feedPostJson(posts.at(i), firstIndex + i));
  return feedEnvelope(QJsonObject{{"list", list}, {"isLastPage", isLastPage}});
}

QByteArray FeedAnswers::failed(int status, const QString& msg) {
  return QJsonDocument(QJsonObject{{"status", status}, {"msg", msg}}).toJson(QJsonDocument::Compact);
}

QByteArray FeedAnswers::userRecord(const QStringList& tipPosts) {
  return feedEnvelope(QJsonObject{{"id", kFanId},
                                  {"nickname", "星光"},
                                  {"userIcon", "http://127.0.0.1:1/fan-1.png"},
                                  {"userType", 2},
                                  {"level", 3},
                                  {"integral", 100},
                                  {"topicList", QJsonArray{"4"}},
                                  {"tipPosts", QJsonArray::fromStringList(tipPosts)}});
}
