/*
 * Registers activityId and declares the POST to "welfareactivitydetail" that asks for one activity
 * by it.
 */
#include "CoreLib/DomainBeans/Welfare/WelfareActivityDetailNetRequestBean.h"

#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/DomainBeans/Welfare/WelfareActivityDetailNetRespondBean.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(WelfareActivityDetailNetRequestBean, DeclaredObject,
    field("activityId", &WelfareActivityDetailNetRequestBean::activityId_))

namespace {
// The {} only fills the place of the parameter name, so that the message can be given as the third
// argument.
const bool declaredWelfareActivityDetailNetRequestBean =
    declareDomainBean<WelfareActivityDetailNetRequestBean>(
        {.path = "welfareactivitydetail", .httpMethod = "POST"},
        {Param::required("activityId", {}, "activityId 不能为空 !")});
}  // namespace

WelfareActivityDetailNetRequestBean::WelfareActivityDetailNetRequestBean(QString activityId)
    : activityId_(std::move(activityId)) {}
