#pragma once

// Which action bar a feed cell shows.
enum DynamicDetailedlyTypeEnum : int {
  DynamicDetailedlyTypeEnumCommentShare = 0,  // comment and share
  DynamicDetailedlyTypeEnumReward = 1,        // comment, share and tip
};
