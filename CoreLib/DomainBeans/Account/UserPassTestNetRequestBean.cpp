/*
 * Declares a request without fields or parameters of its own, sent as a POST to "userpasstest",
 * whose answer is checked by the validity function in LoginDomainBeanHelper.
 */
#include "CoreLib/DomainBeans/Account/UserPassTestNetRequestBean.h"

#include "CoreLib/DomainBeans/Account/LoginDomainBeanHelper.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/LoginNetRespondBean.h"

DEFINE_DECLARED_CLASS(UserPassTestNetRequestBean, DeclaredObject)

namespace {
// The constant exists for its initialiser, which makes the declaration during static
// initialisation.
const bool declaredUserPassTestNetRequestBean = declareDomainBeanWithoutParams<UserPassTestNetRequestBean>(
    {.path = "userpasstest", .httpMethod = "POST",
     .isNetRespondBeanValidity = LoginDomainBeanHelper::isNetRespondBeanValidity});
}  // namespace
