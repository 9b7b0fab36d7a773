/*
 * Declares the edit of a user's profile as a POST on updateuserinfo; the answer is a user record
 * and is put to the shared user-id check.
 */
#include "CoreLib/DomainBeans/Account/UpdateUserInfoNetRequestBean.h"

#include "CoreLib/DomainBeans/Account/LoginDomainBeanHelper.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/LoginNetRespondBean.h"

DEFINE_DECLARED_CLASS(UpdateUserInfoNetRequestBean, DeclaredObject,
    field("nickname", &UpdateUserInfoNetRequestBean::nickname_),
    field("userGender", &UpdateUserInfoNetRequestBean::userGender_),
    field("userBirthday", &UpdateUserInfoNetRequestBean::userBirthday_),
    field("userIcon", &UpdateUserInfoNetRequestBean::userIcon_),
    field("invitationCode", &UpdateUserInfoNetRequestBean::invitationCode_))

namespace {
// GetUserInfoNetRequestBean uses this path with PUT. Here nickname is required, gender and
// birthday, both numbers, are declared as always there, and the icon and invitation code are
// optional.
const bool declaredUpdateUserInfoNetRequestBean = declareDomainBean<UpdateUserInfoNetRequestBean>(
    {.path = "updateuserinfo", .httpMethod = "POST",
     .isNetRespondBeanValidity = LoginDomainBeanHelper::isNetRespondBeanValidity},
    {Param::required("nickname"),
     Param::always("userGender"),
     Param::always("userBirthday"),
     Param::optional("userIcon"),
     Param::optional("invitationCode")});
}  // namespace

// userIcon_ and invitationCode_ are not constructor arguments and keep their initial values here,
// which fits their being optional parameters.
UpdateUserInfoNetRequestBean::UpdateUserInfoNetRequestBean(QString nickname, qint64 userGender, qint64 userBirthday)
    : nickname_(std::move(nickname)), userGender_(userGender), userBirthday_(userBirthday) {}
