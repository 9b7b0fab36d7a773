/*
 * Describes the request for a star's home page, with the star's id as its one required parameter.
 * The id is registered as a field first, and the parameter rule then refers to it by that name.
 */
#include "CoreLib/DomainBeans/Content/StarHomePageDetailNetRequestBean.h"

#include "CoreLib/DomainBeans/Content/StarHomePageDetailNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(StarHomePageDetailNetRequestBean, DeclaredObject,
    field("starId", &StarHomePageDetailNetRequestBean::starId_))

namespace {
const bool declaredStarHomePageDetailNetRequestBean = declareDomainBean<StarHomePageDetailNetRequestBean>(
    {.path = "starhomepagedetail", .httpMethod = "POST"},
    {Param::required("starId")});
}  // namespace

StarHomePageDetailNetRequestBean::StarHomePageDetailNetRequestBean(QString starId)
    : starId_(std::move(starId)) {}
