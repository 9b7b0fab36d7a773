/*
 * Declares the coin ledger request as a POST on integraldetaillist; the constructor only hands the
 * offset to the list base.
 */
#include "CoreLib/DomainBeans/Account/IntegralDetailListNetRequestBean.h"

#include "CoreLib/DomainBeans/Account/IntegralDetailListNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

// No fields are listed: offset and limit, named as parameters below, have to come from
// ListNetRequestBeanEx.
DEFINE_DECLARED_CLASS(IntegralDetailListNetRequestBean, ListNetRequestBeanEx)

namespace {
const bool declaredIntegralDetailListNetRequestBean = declareDomainBean<IntegralDetailListNetRequestBean>(
    {.path = "integraldetaillist", .httpMethod = "POST"},
    {Param::always("offset"), Param::always("limit")});
}  // namespace

IntegralDetailListNetRequestBean::IntegralDetailListNetRequestBean(qint64 offset)
    : ListNetRequestBeanEx(offset) {}
