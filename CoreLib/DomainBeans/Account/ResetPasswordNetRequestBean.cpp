/*
 * Declares the password reset as a POST on resetpassword, with the phone, the new password and the
 * SMS code all required.
 */
#include "CoreLib/DomainBeans/Account/ResetPasswordNetRequestBean.h"

#include "CoreLib/DomainBeans/Account/ResetPasswordNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(ResetPasswordNetRequestBean, DeclaredObject,
    field("phone", &ResetPasswordNetRequestBean::phone_),
    field("newpassword", &ResetPasswordNetRequestBean::newpassword_),
    field("verifcode", &ResetPasswordNetRequestBean::verifcode_))

namespace {
// No isNetRespondBeanValidity is given, unlike for login and registration: the answer here has no
// user id to test. The MD5 entry names newpassword, this request's own field, and not password.
const bool declaredResetPasswordNetRequestBean = declareDomainBean<ResetPasswordNetRequestBean>(
    {.path = "resetpassword", .httpMethod = "POST"},
    {Param::required("phone"),
     Param::required("newpassword"),
     Param::required("verifcode"),
     Param::md5("newpassword")});
}  // namespace

ResetPasswordNetRequestBean::ResetPasswordNetRequestBean(QString phone, QString newpassword, QString verifcode)
    : phone_(std::move(phone)), newpassword_(std::move(newpassword)), verifcode_(std::move(verifcode)) {}
