/*
 * Declares the daily sign-in as a POST on signin without parameters of its own, so the request
 * object adds no data.
 */
#include "CoreLib/DomainBeans/Account/SigninNetRequestBean.h"

#include "CoreLib/DomainBeans/Account/SigninNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(SigninNetRequestBean, DeclaredObject)

namespace {
const bool declaredSigninNetRequestBean = declareDomainBeanWithoutParams<SigninNetRequestBean>(
    {.path = "signin", .httpMethod = "POST"});
}  // namespace
