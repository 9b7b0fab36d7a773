/*
 * Maps a post's kind to the comment type through a table, falling back to CommentTypeEnumNone
 * outside it.
 */
#include "CoreLib/DomainBeans/CommentTypeFromPostsType.h"

#include <array>

qint64 CommentTypeFromPostsType(qint64 postsType) {
  // Indexed by PostsTypeEnum; 5 is no kind of post.
  static constexpr std::array<qint64, 7> kCommentTypes = {
      CommentTypeEnumNews, CommentTypeEnumGallery, CommentTypeEnumActivity, CommentTypeEnumActivity,
      CommentTypeEnumActivity, CommentTypeEnumNone, CommentTypeEnumActivity};
  // Must come before the index cast, as -1 would turn into a huge size_t.
  if (postsType < 0 || postsType >= qint64(kCommentTypes.size())) return CommentTypeEnumNone;
  return kCommentTypes[size_t(postsType)];
}
