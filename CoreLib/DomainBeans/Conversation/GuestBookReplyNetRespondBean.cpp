/*
 * Defines the reply answer's class description, with no fields of its own.
 */
#include "CoreLib/DomainBeans/Conversation/GuestBookReplyNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(GuestBookReplyNetRespondBean, BaseModel)
