/*
 * Registers an answer that adds no fields to BaseModel.
 */
#include "CoreLib/DomainBeans/Conversation/DeleteCommentReplyNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(DeleteCommentReplyNetRespondBean, BaseModel)
