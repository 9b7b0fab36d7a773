/*
 * Declares the homepage request, a PUT to "homepage" with no fields or parameters of its own,
 * registered during static initialisation.
 */
#include "CoreLib/DomainBeans/Content/HomepageNetRequestBean.h"

#include "CoreLib/DomainBeans/Content/HomepageNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(HomepageNetRequestBean, DeclaredObject)

namespace {
const bool declaredHomepageNetRequestBean = declareDomainBeanWithoutParams<HomepageNetRequestBean>(
    {.path = "homepage", .httpMethod = "PUT"});
}  // namespace
