/*
 * Holds the heartbeat's answer, read through getters.
 */
#pragma once

#include "CoreLib/Models/Base/BaseModel.h"

// The unread counts and whether the star is online.
class HeartbeatNetRespondBean : public BaseModel {
  DECLARED_CLASS(HeartbeatNetRespondBean)

 public:
  HeartbeatNetRespondBean() = default;

  qint64 numberOfNewMessages() const { return numberOfNewMessages_; }
  qint64 numberOfNewNotice() const { return numberOfNewNotice_; }
  bool isMxyOnline() const { return isMxyOnline_; }

 private:
  // The counts start at 0 and the flag at false, so a freshly built bean reads as nothing new and
  // offline.
  qint64 numberOfNewMessages_ = 0;
  qint64 numberOfNewNotice_ = 0;
  bool isMxyOnline_ = false;
};
