#pragma once

#include <QtGlobal>

#include "CoreLib/Models/TopicTypeEnum.h"

// A topic type a post can be written in: 1, 2 or 3 (0, "any", only filters lists).
inline bool IsTopicTypeValid(qint64 topicType) {
  return topicType >= TopicTypeEnumTextAndPicture && topicType <= TopicTypeEnumVoice;
}
