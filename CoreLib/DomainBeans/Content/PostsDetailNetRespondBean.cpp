/*
 * Binds the answer's "posts" field to the member holding the single post.
 */
#include "CoreLib/DomainBeans/Content/PostsDetailNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Posts.h"

DEFINE_DECLARED_CLASS(PostsDetailNetRespondBean, BaseModel,
    field("posts", &PostsDetailNetRespondBean::posts_))
