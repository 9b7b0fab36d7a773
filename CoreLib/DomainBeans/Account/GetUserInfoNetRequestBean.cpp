/*
 * Asks for a user's record with a PUT on updateuserinfo, naming the user by id, and has the shared
 * login check judge the answer.
 */
#include "CoreLib/DomainBeans/Account/GetUserInfoNetRequestBean.h"

#include "CoreLib/DomainBeans/Account/LoginDomainBeanHelper.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/LoginNetRespondBean.h"

DEFINE_DECLARED_CLASS(GetUserInfoNetRequestBean, DeclaredObject,
    field("userId", &GetUserInfoNetRequestBean::userId_))

namespace {
// UpdateUserInfoNetRequestBean declares the same path with POST, so the path alone does not tell
// the two operations apart.
const bool declaredGetUserInfoNetRequestBean = declareDomainBean<GetUserInfoNetRequestBean>(
    {.path = "updateuserinfo", .httpMethod = "PUT",
     .isNetRespondBeanValidity = LoginDomainBeanHelper::isNetRespondBeanValidity},
    {Param::required("userId")});
}  // namespace

GetUserInfoNetRequestBean::GetUserInfoNetRequestBean(QString userId)
    : userId_(std::move(userId)) {}
