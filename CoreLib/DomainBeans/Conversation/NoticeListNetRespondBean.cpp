/*
 * Names Notice as the class of the items in a notice page.
 */
#include "CoreLib/DomainBeans/Conversation/NoticeListNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Notice.h"

DEFINE_DECLARED_CLASS(NoticeListNetRespondBean, ListNetRespondBean,
    itemClass<Notice>())
