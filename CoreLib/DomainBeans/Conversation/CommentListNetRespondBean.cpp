/*
 * Registers the comment page answer: Comment items plus the total beside them.
 */
#include "CoreLib/DomainBeans/Conversation/CommentListNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Comment.h"

DEFINE_DECLARED_CLASS(CommentListNetRespondBean, ListNetRespondBean,
    itemClass<Comment>(),
    field("total", &CommentListNetRespondBean::total_))
