/*
 * Declares the POST to "welfareactivitylist", which asks for one page by offset and limit.
 */
#include "CoreLib/DomainBeans/Welfare/WelfareActivityListNetRequestBean.h"

#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/DomainBeans/Welfare/WelfareActivityListNetRespondBean.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(WelfareActivityListNetRequestBean, ListNetRequestBeanEx)

namespace {
// Neither name is registered above, so both have to come from ListNetRequestBeanEx.
const bool declaredWelfareActivityListNetRequestBean = declareDomainBean<WelfareActivityListNetRequestBean>(
    {.path = "welfareactivitylist", .httpMethod = "POST"},
    {Param::always("offset"), Param::always("limit")});
}  // namespace

// The caller chooses only the offset; the limit is left to the base class.
WelfareActivityListNetRequestBean::WelfareActivityListNetRequestBean(qint64 offset)
    : ListNetRequestBeanEx(offset) {}
