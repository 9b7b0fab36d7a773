/*
 * Declares the POST to "tip", which takes a whole Posts and draws the postId parameter from it.
 * The answer is a LoginNetRespondBean, so the login helper's validity function is set to check it.
 */
#include "CoreLib/DomainBeans/Welfare/TipNetRequestBean.h"

#include "CoreLib/DomainBeans/Account/LoginDomainBeanHelper.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"

DEFINE_DECLARED_CLASS(TipNetRequestBean, DeclaredObject,
    field("posts", &TipNetRequestBean::posts_))

namespace {
// posts is declared required ahead of the entry that reads postsId through it.
const bool declaredTipNetRequestBean = declareDomainBean<TipNetRequestBean>(
    {.path = "tip", .httpMethod = "POST",
     .isNetRespondBeanValidity = LoginDomainBeanHelper::isNetRespondBeanValidity},
    {Param::required("posts"), Param::fromModel(&TipNetRequestBean::posts, &Posts::postsId, "postId")});
}  // namespace

TipNetRequestBean::TipNetRequestBean(std::shared_ptr<Posts> posts)
    : posts_(std::move(posts)) {}
