/*
 * Builds the community tab's scripted answers as compact JSON bytes. The list builders gather
 * their entries in an array, put it under "list" and pass it through one shared success envelope,
 * while the refusal is a fixed literal that bypasses it.
 */
#include "CommunityAnswers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QByteArray envelope(const QJsonValue& data) {
  return QJsonDocument(QJsonObject{{"status", 1}, {"msg", ""}, {"data", data}}).toJson(QJsonDocument::Compact);
}

QJsonObject topicJson(const QString& id, const QString& name, bool followed = false) {
  return QJsonObject{{"id", id},
                     {"name", name},
                     {"intro", name + QStringLiteral("的简介")},
                     {"iconUrl", QStringLiteral("http://127.0.0.1:9/%1.png").arg(id)},
                     {"topicType", 1},
                     {"isFollowed", followed}};
}

}  // namespace

// The index counts from zero and the names from one: first 20 with count 4 gives t21 to t24. A
// count of 0 gives an empty list.
QByteArray CommunityAnswers::topicsPage(int first, int count, bool isLastPage, bool followed) {
  QJsonArray list;
  for (int i = first; i < first + count; ++i)
    list.append(topicJson(QStringLiteral("t%1").arg(i + 1), QStringLiteral("话题%1").arg(i + 1), followed));
  return envelope(QJsonObject{{"list", list}, {"isLastPage", isLastPage}});
}

QByteArray CommunityAnswers::topicsNamed(const QStringList& names, bool isLastPage) {
  QJsonArray list;
  for (int i = 0; i < names.size(); ++i) list.append(topicJson(QStringLiteral("n%1").arg(i), names.at(i)));
  return envelope(QJsonObject{{"list", list}, {"isLastPage", isLastPage}});
}

QByteArray CommunityAnswers::banners(int count) {
  QJsonArray list;
  for (int i = 0; i < count; ++i)
    list.append(QJsonObject{{"category", 0},
                            {"coverImageUrl", QStringLiteral("http://127.0.0.1:9/banner%1.png").arg(i)},
                            {"content", QStringLiteral("http://127.0.0.1:9/guide")}});
  return envelope(QJsonObject{{"list", list}});
}

// Carries no "data" key at all, unlike ok(), whose data is present but an empty object.
QByteArray CommunityAnswers::failed() { return R"({"status":0,"msg":"服务器开小差了"})"; }

QByteArray CommunityAnswers::ok() { return envelope(QJsonObject{}); }
