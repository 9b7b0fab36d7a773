/*
 * Declares the news body request, a PUT to "newsdetail" carrying the post's id.
 */
#include "CoreLib/DomainBeans/Content/NewsHtmlContentNetRequestBean.h"

#include "CoreLib/DomainBeans/Content/NewsHtmlContentNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(NewsHtmlContentNetRequestBean, DeclaredObject,
    field("postsId", &NewsHtmlContentNetRequestBean::postsId_))

namespace {
const bool declaredNewsHtmlContentNetRequestBean = declareDomainBean<NewsHtmlContentNetRequestBean>(
    {.path = "newsdetail", .httpMethod = "PUT"},
    {Param::required("postsId", "postId")});
}  // namespace

NewsHtmlContentNetRequestBean::NewsHtmlContentNetRequestBean(QString postsId)
    : postsId_(std::move(postsId)) {}
