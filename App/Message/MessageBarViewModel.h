#pragma once

#include "App/Shell/PagerViewModel.h"

// The message centre's page: 0 messages (MessageBarTransitionTypeEnumMessage), 1 notices
// (MessageBarTransitionTypeEnumNotification); observers hear every set, the same page too.
enum MessageBarTransitionTypeEnum : quint64 {
  MessageBarTransitionTypeEnumMessage = 0,
  MessageBarTransitionTypeEnumNotification = 1,
};

class MessageBarViewModel : public PagerViewModel {};
