/*
 * Declares the messagelist POST operation, whose one step sends the paging anchor and direction.
 */
#include "CoreLib/DomainBeans/Conversation/MessageListNetRequestBean.h"

#include "CoreLib/DomainBeans/Conversation/MessageListNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"

DEFINE_DECLARED_CLASS(MessageListNetRequestBean, ListNetRequestBean)

namespace {
const bool declaredMessageListNetRequestBean = declareDomainBean<MessageListNetRequestBean>(
    {.path = "messagelist", .httpMethod = "POST"},
    {Param::anchorOfCachedList(CacheTagEnumMessageList)});
}  // namespace

// The bean's own anchor stays empty: anchorOfCachedList takes only the direction from the bean and
// looks the anchor up when it runs.
MessageListNetRequestBean::MessageListNetRequestBean(ListRequestDirectionEnum direction)
    : ListNetRequestBean(QString(), direction) {}
