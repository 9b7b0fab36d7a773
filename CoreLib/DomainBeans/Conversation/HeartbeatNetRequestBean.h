#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class HeartbeatNetRespondBean;

// The unread counts and the star's online state; the ids are the anchor times of the newest cached message
// and notice.
class HeartbeatNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(HeartbeatNetRequestBean)

 public:
  using Response = HeartbeatNetRespondBean;
  HeartbeatNetRequestBean() = default;

  QString messageId() const { return messageId_; }
  void setMessageId(QString messageId) { messageId_ = std::move(messageId); }
  QString noticeId() const { return noticeId_; }
  void setNoticeId(QString noticeId) { noticeId_ = std::move(noticeId); }

 private:
  QString messageId_;
  QString noticeId_;
};
