/*
 * Reads the JSON key id into commentId, as the two names differ.
 */
#include "CoreLib/DomainBeans/Conversation/WriteCommentNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(WriteCommentNetRespondBean, BaseModel,
    field("commentId", &WriteCommentNetRespondBean::commentId_).jsonKey("id"))
