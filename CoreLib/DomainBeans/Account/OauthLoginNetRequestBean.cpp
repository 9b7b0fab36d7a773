/*
 * Declares login with a social account as a POST on oauthlogin. Like the phone login, it is
 * answered with the user record and held to the shared user-id check.
 */
#include "CoreLib/DomainBeans/Account/OauthLoginNetRequestBean.h"

#include "CoreLib/DomainBeans/Account/LoginDomainBeanHelper.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/LoginNetRespondBean.h"

DEFINE_DECLARED_CLASS(OauthLoginNetRequestBean, DeclaredObject,
    field("platform", &OauthLoginNetRequestBean::platform_),
    field("uid", &OauthLoginNetRequestBean::uid_),
    field("token", &OauthLoginNetRequestBean::token_),
    field("datasource", &OauthLoginNetRequestBean::datasource_))

namespace {
// Only uid is declared required; token and datasource are optional, and platform, a number, is
// declared as always there. uid has a second entry, which names it as the source of the encryption
// key, so a rename must reach both.
const bool declaredOauthLoginNetRequestBean = declareDomainBean<OauthLoginNetRequestBean>(
    {.path = "oauthlogin", .httpMethod = "POST",
     .isNetRespondBeanValidity = LoginDomainBeanHelper::isNetRespondBeanValidity},
    {Param::required("uid"),
     Param::always("platform"),
     Param::optional("token"),
     Param::optional("datasource"),
     Param::encryptionKeyOf("uid")});
}  // namespace

OauthLoginNetRequestBean::OauthLoginNetRequestBean(qint64 platform, QString uid, QString token, QString datasource)
    : platform_(platform), uid_(std::move(uid)), token_(std::move(token)), datasource_(std::move(datasource)) {}
