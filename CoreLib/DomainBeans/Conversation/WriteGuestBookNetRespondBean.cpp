/*
 * Reads the JSON key id into guestBookId, as the two names differ.
 */
#include "CoreLib/DomainBeans/Conversation/WriteGuestBookNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(WriteGuestBookNetRespondBean, BaseModel,
    field("guestBookId", &WriteGuestBookNetRespondBean::guestBookId_).jsonKey("id"))
