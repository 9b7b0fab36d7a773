#pragma once

// The kind of a topic, and so of the posts written in it. 0 only filters lists ("any").
enum TopicTypeEnum : int {
  TopicTypeEnumAll = 0,
  TopicTypeEnumTextAndPicture = 1,
  TopicTypeEnumTextAndPictureWithoutWeibo = 2,
  TopicTypeEnumVoice = 3,
};
