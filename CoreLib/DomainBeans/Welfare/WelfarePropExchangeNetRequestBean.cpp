/*
 * Declares the POST to "welfarepropexchange" and draws its parameters from the activity the bean
 * holds and the number of props.
 */
#include "CoreLib/DomainBeans/Welfare/WelfarePropExchangeNetRequestBean.h"

#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/DomainBeans/Welfare/WelfarePropExchangeNetRespondBean.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/WelfareActivity.h"

DEFINE_DECLARED_CLASS(WelfarePropExchangeNetRequestBean, DeclaredObject,
    field("welfareActivity", &WelfarePropExchangeNetRequestBean::welfareActivity_),
    field("propNumber", &WelfarePropExchangeNetRequestBean::propNumber_))

namespace {
// The activity is declared required ahead of the entry that reads its activityId as welfareId.
// propNumber can still be changed with setPropNumber until the parameters are built.
const bool declaredWelfarePropExchangeNetRequestBean = declareDomainBean<WelfarePropExchangeNetRequestBean>(
    {.path = "welfarepropexchange", .httpMethod = "POST"},
    {Param::required("welfareActivity"),
     Param::fromModel(&WelfarePropExchangeNetRequestBean::welfareActivity, &WelfareActivity::activityId, "welfareId"),
     Param::always("propNumber")});
}  // namespace

// Only the pointer is taken over, so the bean and the caller's other holders share one activity.
WelfarePropExchangeNetRequestBean::WelfarePropExchangeNetRequestBean(std::shared_ptr<WelfareActivity> welfareActivity,
                                                                     qint64 propNumber)
    : welfareActivity_(std::move(welfareActivity)), propNumber_(propNumber) {}
