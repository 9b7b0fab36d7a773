#pragma once

#include "App/Share/ShareModelBuild.h"

#include <vector>

// The 35 builders, one per scene and channel, with the app's wording for each.
namespace ShareModelBuildTable {

const std::vector<ShareModelBuild>& builds();

// The community tag every Sina Weibo text carries near its end.
inline const QString kCommunityTag = QStringLiteral("@穆星遥全球澜星社区");
// Post text longer than this many UTF-16 units is cut for Sina Weibo.
constexpr int kSinaContentLimit = 80;

// The post's content for Sina Weibo: whole up to the limit, else the first units and "...". A cut
// never splits a surrogate pair: it ends before the pair instead.
QString sinaContent(const QString& content);
// "<nickname>发给你一条语音, 请在穆星遥App内收听" with the logged-in user's nickname, without it when
// nobody is logged in.
QString voiceLine();

}  // namespace ShareModelBuildTable
