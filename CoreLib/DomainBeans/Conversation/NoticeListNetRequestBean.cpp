/*
 * Declares the noticelist POST operation, whose one step sends the paging anchor and direction.
 */
#include "CoreLib/DomainBeans/Conversation/NoticeListNetRequestBean.h"

#include "CoreLib/DomainBeans/Conversation/NoticeListNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"

DEFINE_DECLARED_CLASS(NoticeListNetRequestBean, ListNetRequestBean)

namespace {
const bool declaredNoticeListNetRequestBean = declareDomainBean<NoticeListNetRequestBean>(
    {.path = "noticelist", .httpMethod = "POST"},
    {Param::anchorOfCachedList(CacheTagEnumNoticeList)});
}  // namespace

// The empty text is the bean's own anchor, which goes unused: the declared step reads the cache
// under CacheTagEnumNoticeList instead.
NoticeListNetRequestBean::NoticeListNetRequestBean(ListRequestDirectionEnum direction)
    : ListNetRequestBean(QString(), direction) {}
