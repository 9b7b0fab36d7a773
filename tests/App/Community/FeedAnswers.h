#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Server answers of the fans' and topic feeds, as the server sends them, for tests over a scripted
// transport.
namespace FeedAnswers {

inline constexpr auto kFanId = "fan-1";       // the user of these tests
inline constexpr auto kOtherFanId = "fan-2";  // who wrote the posts

struct Post {
  QString id;
  int topicType = 1;
  int pictures = 0;
  bool isTop = false;
  QString publisherId = QString::fromLatin1(kOtherFanId);
  QString topicId = QStringLiteral("4");
  QString topicName = QStringLiteral("应援打卡");
  int tippers = 0;
};

// A page of posts, newest first, an hour apart from `firstIndex` on.
QByteArray postsPage(const QList<Post>& posts, bool isLastPage, int firstIndex = 0);
// A refusal with this status and text.
QByteArray failed(int status, const QString& msg);
// The user record of the tip's answer: `kFanId`, having tipped these posts.
QByteArray userRecord(const QStringList& tipPosts);

}  // namespace FeedAnswers
