/*
 * Registers the request's three fields by name and declares the POST to "giveprop" that draws its
 * parameters from them.
 */
#include "CoreLib/DomainBeans/Welfare/GivePropNetRequestBean.h"

#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/DomainBeans/Welfare/GivePropNetRespondBean.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(GivePropNetRequestBean, DeclaredObject,
    field("propCode", &GivePropNetRequestBean::propCode_),
    field("propNumber", &GivePropNetRequestBean::propNumber_),
    field("receiver", &GivePropNetRequestBean::receiver_))

namespace {
// The constant is there for its initializer, which makes the declaration during static
// initialization. The parameter names repeat the field names registered above, so keep the two in
// step.
const bool declaredGivePropNetRequestBean = declareDomainBean<GivePropNetRequestBean>(
    {.path = "giveprop", .httpMethod = "POST"},
    {Param::required("receiver"), Param::always("propCode"), Param::always("propNumber")});
}  // namespace

GivePropNetRequestBean::GivePropNetRequestBean(qint64 propCode, qint64 propNumber, QString receiver)
    : propCode_(propCode), propNumber_(propNumber), receiver_(std::move(receiver)) {}
