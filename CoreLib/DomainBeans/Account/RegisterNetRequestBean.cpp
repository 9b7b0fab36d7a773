/*
 * Declares the creation of an account as a POST on register. The answer is a user record, held to
 * the same user-id check as a login.
 */
#include "CoreLib/DomainBeans/Account/RegisterNetRequestBean.h"

#include "CoreLib/DomainBeans/Account/LoginDomainBeanHelper.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/LoginNetRespondBean.h"

DEFINE_DECLARED_CLASS(RegisterNetRequestBean, DeclaredObject,
    field("phone", &RegisterNetRequestBean::phone_),
    field("password", &RegisterNetRequestBean::password_),
    field("verifcode", &RegisterNetRequestBean::verifcode_))

namespace {
// password is treated as in LoginNetRequestBean's declaration, required and then named for MD5.
// Keep the two in step, since the password set here is the one a later login sends.
const bool declaredRegisterNetRequestBean = declareDomainBean<RegisterNetRequestBean>(
    {.path = "register", .httpMethod = "POST",
     .isNetRespondBeanValidity = LoginDomainBeanHelper::isNetRespondBeanValidity},
    {Param::required("phone"),
     Param::required("password"),
     Param::required("verifcode"),
     Param::md5("password")});
}  // namespace

RegisterNetRequestBean::RegisterNetRequestBean(QString phone, QString password, QString verifcode)
    : phone_(std::move(phone)), password_(std::move(password)), verifcode_(std::move(verifcode)) {}
