#pragma once

#include <QtGlobal>

#include "CoreLib/DomainBeans/CommentTypeEnum.h"

// The comment type of a post of that posts type: news 0, picture sets 2, the star's, fans', topic
// and pinned posts 1; any other value, negative ones included, CommentTypeEnumNone (-1).
qint64 CommentTypeFromPostsType(qint64 postsType);

// The comment type of a post.
template <class Posts>
qint64 CommentTypeOfPosts(const Posts& posts) {
  return CommentTypeFromPostsType(posts.postsType());
}
