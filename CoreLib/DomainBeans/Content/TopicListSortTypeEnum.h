#pragma once

// How a topic list is chosen: the hot topics, or the topics the user follows.
enum TopicListSortTypeEnum : int {
  TopicListSortTypeEnumHot = 1,
  TopicListSortTypeEnumFollowed = 2,
};
