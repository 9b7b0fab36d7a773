/*
 * Names Message as the class of the items in a message page.
 */
#include "CoreLib/DomainBeans/Conversation/MessageListNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Message.h"

DEFINE_DECLARED_CLASS(MessageListNetRespondBean, ListNetRespondBean,
    itemClass<Message>())
