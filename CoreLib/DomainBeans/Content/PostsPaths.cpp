/*
 * Turns a post kind into the request path of its list or of its detail. Both functions switch over
 * the same six kinds, so a new kind needs a case in each of them.
 */
#include "CoreLib/DomainBeans/Content/PostsPaths.h"

#include "CoreLib/Models/PostsTypeEnum.h"

namespace PostsPaths {

QString listPath(qint64 postsType) {
  switch (postsType) {
    case PostsTypeEnumNews: return QStringLiteral("news");
    case PostsTypeEnumImages: return QStringLiteral("galleries");
    case PostsTypeEnumStar: return QStringLiteral("activities");
    case PostsTypeEnumFans: return QStringLiteral("followedtopicsactivities");
    case PostsTypeEnumTopic: return QStringLiteral("topicactivities");
    case PostsTypeEnumTopicTop: return QStringLiteral("topictopposts");
    default: return QString();
  }
}

QString detailPath(qint64 postsType) {
  switch (postsType) {
    case PostsTypeEnumNews: return QStringLiteral("newsdetail");
    case PostsTypeEnumImages: return QStringLiteral("gallerydetail");
    // These four kinds have a list path each but share one detail path: a topic's pinned post is
    // opened through the same request as a star's post.
    case PostsTypeEnumStar:
    case PostsTypeEnumFans:
    case PostsTypeEnumTopic:
    case PostsTypeEnumTopicTop: return QStringLiteral("activitydetail");
    default: return QString();
  }
}

}  // namespace PostsPaths
