/*
 * Defines the comment reply answer's class description, without own fields.
 */
#include "CoreLib/DomainBeans/Conversation/ReplyCommentNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(ReplyCommentNetRespondBean, BaseModel)
