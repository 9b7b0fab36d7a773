/*
 * Accepts an answer only when it is a user record with a non-empty id, and otherwise hands back an
 * error with a readable text.
 */
#include "CoreLib/DomainBeans/Account/LoginDomainBeanHelper.h"

#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorMessages.h"

namespace LoginDomainBeanHelper {

bool isNetRespondBeanValidity(const std::shared_ptr<BaseModel>& netRespondBean, ErrorBean* errorOUT) {
  // The cast gives null for a null answer and for another type, so both are refused just like an
  // empty id.
  const auto user = std::dynamic_pointer_cast<LoginNetRespondBean>(netRespondBean);
  if (user && !user->userId().isEmpty()) return true;
  // errorOUT may be null; the refusal then shows only in the result.
  if (errorOUT) *errorOUT = ErrorBean::errorBeanWithErrorCode(ErrorCodeEnumNoUserId,
      QString::fromUtf8(ErrorMessages::kNoUserId));
  return false;
}

}  // namespace LoginDomainBeanHelper
