/*
 * Registers activityId and declares the POST to "participatewelfareactivity" that carries it.
 */
#include "CoreLib/DomainBeans/Welfare/ParticipateWelfareActivityNetRequestBean.h"

#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/DomainBeans/Welfare/ParticipateWelfareActivityNetRespondBean.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(ParticipateWelfareActivityNetRequestBean, DeclaredObject,
    field("activityId", &ParticipateWelfareActivityNetRequestBean::activityId_))

namespace {
// The {} gives no parameter name apart from the field's own, and the third argument is the message
// that the id must not be empty.
const bool declaredParticipateWelfareActivityNetRequestBean =
    declareDomainBean<ParticipateWelfareActivityNetRequestBean>(
        {.path = "participatewelfareactivity", .httpMethod = "POST"},
        {Param::required("activityId", {}, "activityId 不能为空 !")});
}  // namespace

ParticipateWelfareActivityNetRequestBean::ParticipateWelfareActivityNetRequestBean(QString activityId)
    : activityId_(std::move(activityId)) {}
