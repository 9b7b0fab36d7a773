#pragma once

// Which feed a post row belongs to.
enum DynamicTypeEnum : int {
  DynamicTypeEnumStar = 0,   // the star's posts
  DynamicTypeEnumFans = 1,   // the fans' posts
  DynamicTypeEnumTopic = 2,  // one topic's posts
};
