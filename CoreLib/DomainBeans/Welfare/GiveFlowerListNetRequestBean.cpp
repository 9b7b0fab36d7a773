/*
 * Declares the giveflowerlist POST operation, which pages by offset and limit rather than by an
 * anchor.
 */
#include "CoreLib/DomainBeans/Welfare/GiveFlowerListNetRequestBean.h"

#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/DomainBeans/Welfare/GiveFlowerListNetRespondBean.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(GiveFlowerListNetRequestBean, ListNetRequestBeanEx,
    field("userId", &GiveFlowerListNetRequestBean::userId_))

namespace {
// An empty userId refuses the bean, while an offset of 0 is still sent explicitly.
const bool declaredGiveFlowerListNetRequestBean = declareDomainBean<GiveFlowerListNetRequestBean>(
    {.path = "giveflowerlist", .httpMethod = "POST"},
    {Param::required("userId"), Param::always("offset"), Param::always("limit")});
}  // namespace

// Only the offset is passed on; limit is a field of the base.
GiveFlowerListNetRequestBean::GiveFlowerListNetRequestBean(QString userId, qint64 offset)
    : ListNetRequestBeanEx(offset), userId_(std::move(userId)) {}
