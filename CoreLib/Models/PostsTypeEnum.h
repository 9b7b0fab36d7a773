#pragma once

// The kind of a post. It picks the list and detail paths, the comment type and the list cache tag.
// 5 is not used by the server.
enum PostsTypeEnum : int {
  PostsTypeEnumNews = 0,
  PostsTypeEnumImages = 1,
  PostsTypeEnumStar = 2,
  PostsTypeEnumFans = 3,
  PostsTypeEnumTopic = 4,
  PostsTypeEnumTopicTop = 6,
};
