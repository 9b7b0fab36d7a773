/*
 * Declares the SMS code request: the phone given at construction becomes the single parameter of a
 * POST to "verificationcode".
 */
#include "CoreLib/DomainBeans/Account/VerificationCodeNetRequestBean.h"

#include "CoreLib/DomainBeans/Account/VerificationCodeNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(VerificationCodeNetRequestBean, DeclaredObject,
    field("phone", &VerificationCodeNetRequestBean::phone_))

namespace {
const bool declaredVerificationCodeNetRequestBean = declareDomainBean<VerificationCodeNetRequestBean>(
    {.path = "verificationcode", .httpMethod = "POST"},
    {Param::required("phone")});
}  // namespace

VerificationCodeNetRequestBean::VerificationCodeNetRequestBean(QString phone)
    : phone_(std::move(phone)) {}
