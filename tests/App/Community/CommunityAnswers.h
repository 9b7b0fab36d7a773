#pragma once

#include <QByteArray>
#include <QStringList>

// Server answers of the community tab's operations, as the server sends them, for tests over a
// scripted transport.
namespace CommunityAnswers {

// A topic list page of `count` topics numbered from `first` ("话题1", ids "t1" ...), followed or not.
QByteArray topicsPage(int first, int count, bool isLastPage, bool followed = false);
// A topic list page of topics with these names (ids "n0", "n1" ...).
QByteArray topicsNamed(const QStringList& names, bool isLastPage = true);
// The post bar's banners: `count` banners opening web pages.
QByteArray banners(int count);
// A refusal with status 0.
QByteArray failed();
// A success with empty data (follow, unfollow).
QByteArray ok();

}  // namespace CommunityAnswers
