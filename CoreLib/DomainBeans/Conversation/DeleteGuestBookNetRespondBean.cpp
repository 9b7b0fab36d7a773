/*
 * Registers an answer that adds no fields to BaseModel.
 */
#include "CoreLib/DomainBeans/Conversation/DeleteGuestBookNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(DeleteGuestBookNetRespondBean, BaseModel)
