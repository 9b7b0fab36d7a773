#pragma once

#include <QtGlobal>

// How a composer's topic row behaves; its opener sets it.
enum TopicTitleEnum : quint64 {
  TopicTitleEnumSelectable = 0,  // shown and enabled: the topic button opens the topic picker
  TopicTitleEnumFixed = 1,       // shown but disabled: the opener's topic
  TopicTitleEnumHidden = 2,      // hidden: the opener's topic
};
