/*
 * Registers the message board answer: GuestBook items plus the total beside them.
 */
#include "CoreLib/DomainBeans/Conversation/GuestBookListNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/GuestBook.h"

DEFINE_DECLARED_CLASS(GuestBookListNetRespondBean, ListNetRespondBean,
    itemClass<GuestBook>(),
    field("total", &GuestBookListNetRespondBean::total_))
