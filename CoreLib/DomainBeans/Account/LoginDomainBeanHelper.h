#pragma once

#include <memory>

class BaseModel;
class ErrorBean;

// The answer test of every operation answered with the user record: the record must carry a user id,
// else the answer is refused with ErrorCodeEnumNoUserId (2005).
namespace LoginDomainBeanHelper {
bool isNetRespondBeanValidity(const std::shared_ptr<BaseModel>& netRespondBean, ErrorBean* errorOUT);
}  // namespace LoginDomainBeanHelper
