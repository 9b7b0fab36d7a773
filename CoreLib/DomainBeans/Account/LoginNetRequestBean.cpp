/*
 * Declares login by phone and password as a POST on login, whose answer must pass the shared
 * user-id check.
 */
#include "CoreLib/DomainBeans/Account/LoginNetRequestBean.h"

#include "CoreLib/DomainBeans/Account/LoginDomainBeanHelper.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/LoginNetRespondBean.h"

DEFINE_DECLARED_CLASS(LoginNetRequestBean, DeclaredObject,
    field("phone", &LoginNetRequestBean::phone_),
    field("password", &LoginNetRequestBean::password_))

namespace {
// password has two entries: one requires it, the other names it for MD5. Renaming the field means
// changing both, along with its field() line.
const bool declaredLoginNetRequestBean = declareDomainBean<LoginNetRequestBean>(
    {.path = "login", .httpMethod = "POST",
     .isNetRespondBeanValidity = LoginDomainBeanHelper::isNetRespondBeanValidity},
    {Param::required("phone"), Param::required("password"), Param::md5("password")});
}  // namespace

LoginNetRequestBean::LoginNetRequestBean(QString phone, QString password)
    : phone_(std::move(phone)), password_(std::move(password)) {}
