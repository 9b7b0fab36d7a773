/*
 * Declares the banner list request: a PUT to "banners" that sends the chosen list's number, with
 * an answer whose "list" entry is declared as a JSON array.
 */
#include "CoreLib/DomainBeans/Content/BannerListNetRequestBean.h"

#include "CoreLib/DomainBeans/Content/BannerListNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(BannerListNetRequestBean, DeclaredObject,
    field("bannerListTypeEnum", &BannerListNetRequestBean::bannerListTypeEnum_))

namespace {
const bool declaredBannerListNetRequestBean = declareDomainBean<BannerListNetRequestBean>(
    {.path = "banners", .httpMethod = "PUT", .dataShape = {{"list", QJsonValue::Array}}},
    {Param::always("bannerListTypeEnum", "bannerType")});
}  // namespace

BannerListNetRequestBean::BannerListNetRequestBean(qint64 bannerListTypeEnum)
    : bannerListTypeEnum_(bannerListTypeEnum) {}
