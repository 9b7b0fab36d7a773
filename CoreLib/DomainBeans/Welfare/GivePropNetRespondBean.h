#pragma once

#include <memory>

#include "CoreLib/Models/Base/BaseModel.h"

class LoginNetRespondBean;

// The user record, whether this was the user's first gift, and the topic the first gift leads to.
class GivePropNetRespondBean : public BaseModel {
  DECLARED_CLASS(GivePropNetRespondBean)

 public:
  GivePropNetRespondBean() = default;

  std::shared_ptr<LoginNetRespondBean> userInfo() const { return userInfo_; }
  bool isFirst() const { return isFirst_; }
  QString topicId() const { return topicId_; }
  QString topicName() const { return topicName_; }
  qint64 topicType() const { return topicType_; }

 private:
  std::shared_ptr<LoginNetRespondBean> userInfo_;
  bool isFirst_ = false;
  QString topicId_;
  QString topicName_;
  qint64 topicType_ = 0;
};
