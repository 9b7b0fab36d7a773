/*
 * Hands out the answer's two nested beans as shared pointers, so a caller can keep either one
 * after this bean is gone.
 */
#pragma once

#include <memory>

#include "CoreLib/Models/Base/BaseModel.h"

class LoginNetRespondBean;
class WelfareActivityDetailNetRespondBean;

// The user record and the activity as it is now.
class ParticipateWelfareActivityNetRespondBean : public BaseModel {
  DECLARED_CLASS(ParticipateWelfareActivityNetRespondBean)

 public:
  ParticipateWelfareActivityNetRespondBean() = default;

  std::shared_ptr<LoginNetRespondBean> userInfo() const { return userInfo_; }
  std::shared_ptr<WelfareActivityDetailNetRespondBean> activityDetail() const { return activityDetail_; }

 private:
  // Both pointers are null in a new bean and stay so until filled.
  std::shared_ptr<LoginNetRespondBean> userInfo_;
  std::shared_ptr<WelfareActivityDetailNetRespondBean> activityDetail_;
};
