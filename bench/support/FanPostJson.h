/*
 * Builds one post as a nested JSON object from its number alone, reading no clock, random source
 * or shared state, so a number gives the same post on each run.
 */
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The posts the benchmarks cache, read and parse: what the server sends for a fan's post.
namespace FanPostJson {

// A fan's post as the server sends it: author record, three pictures, tip summary.
inline QJsonObject post(int i) {
  // Publisher ids repeat every 300 posts while the nickname follows i: posts 5 and 305 both come
  // from u5, under different nicknames.
  const QJsonObject publisher{{"id", QString("u%1").arg(i % 300)}, {"token", "t0k3n"},
                              {"nickname", QString("粉丝%1").arg(i)}, {"userIcon", "http://127.0.0.1/icons/u.png"},
                              {"userGender", 1}, {"userBirthday", qint64(631152000000)}, {"userType", 2},
                              {"level", i % 9}, {"exp", 1200}, {"expUpperLimit", 2000}, {"expLowerLimit", 1000},
                              {"integral", 35}, {"credit", 7}, {"topicList", QJsonArray{"t1", "t2"}},
                              {"codeNumber", "000123"}, {"codeNumberIssueDate", qint64(1420070400000)}};
  QJsonArray albums;
  for (int a = 0; a < 3; ++a) {
    // The post and picture numbers together keep the addresses distinct: post 7's second picture
    // has the stem 7_1, from which its three sizes are named.
    const QString picture = QString("http://127.0.0.1/p/%1_%2").arg(i).arg(a);
    albums.append(QJsonObject{{"smallImageUrl", picture + "_s.jpg"}, {"mediumImageUrl", picture + "_m.jpg"},
                              {"largeImageUrl", picture + ".jpg"}, {"size", "1280x960"}});
  }
  // In milliseconds, each post is a minute older than the one before, so rising numbers run from
  // newest to oldest. The product is an int, which holds it for i up to 35791.
  const qint64 time = qint64(1700000000000) - i * 60000;
  // The number is zero-padded to ten digits, so post 42 gets 5f0000000042 and ids sort as text in
  // number order.
  return QJsonObject{{"id", QString("5f%1").arg(i, 10, 10, QChar('0'))}, {"createTime", time}, {"postsType", 3},
                     {"publisher", publisher}, {"time", time},
                     {"content", QString("今天的演出太精彩了, 期待下一次见面! #%1").arg(i)}, {"imageAlbumList", albums},
                     {"commentNum", i % 50}, {"topicId", "t1"}, {"topicName", "演唱会"}, {"topicType", 1},
                     {"shareUrl", QString("http://127.0.0.1/share/%1").arg(i)},
                     {"tipInfo", QJsonObject{{"latestTipPeople", QJsonArray{"u1", "u2"}}, {"tipPeopleTotal", i}}},
                     {"isDistillate", i % 7 == 0}, {"isTop", false}, {"audioSpectrum", "1,3,5,7,5,3,1"},
                     {"audioLength", 0}, {"isMxyVisit", i % 11 == 0}};
}

}  // namespace FanPostJson
