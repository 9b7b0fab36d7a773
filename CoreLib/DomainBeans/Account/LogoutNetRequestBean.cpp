/*
 * Declares logout as a POST on logout, using the form for requests without parameters of their
 * own, so no field is listed.
 */
#include "CoreLib/DomainBeans/Account/LogoutNetRequestBean.h"

#include "CoreLib/DomainBeans/Account/LogoutNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(LogoutNetRequestBean, DeclaredObject)

namespace {
const bool declaredLogoutNetRequestBean = declareDomainBeanWithoutParams<LogoutNetRequestBean>(
    {.path = "logout", .httpMethod = "POST"});
}  // namespace
