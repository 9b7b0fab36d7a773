#pragma once

// The kind of post a comment belongs to, as the comment operations send it (`commentType`).
enum CommentTypeEnum : int {
  CommentTypeEnumNone = -1,
  CommentTypeEnumNews = 0,
  CommentTypeEnumActivity = 1,
  CommentTypeEnumGallery = 2,
};
