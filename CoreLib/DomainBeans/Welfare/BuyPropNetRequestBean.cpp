/*
 * Declares the buyprop POST operation. Its answer is a LoginNetRespondBean, so the validity hook
 * comes from the login helper.
 */
#include "CoreLib/DomainBeans/Welfare/BuyPropNetRequestBean.h"

#include "CoreLib/DomainBeans/Account/LoginDomainBeanHelper.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/LoginNetRespondBean.h"

DEFINE_DECLARED_CLASS(BuyPropNetRequestBean, DeclaredObject,
    field("propCode", &BuyPropNetRequestBean::propCode_),
    field("propNumber", &BuyPropNetRequestBean::propNumber_))

namespace {
// Both numbers go out whatever their value: a 0 is still sent, where optional would drop it and
// required would refuse the bean.
const bool declaredBuyPropNetRequestBean = declareDomainBean<BuyPropNetRequestBean>(
    {.path = "buyprop", .httpMethod = "POST",
     .isNetRespondBeanValidity = LoginDomainBeanHelper::isNetRespondBeanValidity},
    {Param::always("propCode"), Param::always("propNumber")});
}  // namespace

BuyPropNetRequestBean::BuyPropNetRequestBean(qint64 propCode, qint64 propNumber)
    : propCode_(propCode), propNumber_(propNumber) {}
