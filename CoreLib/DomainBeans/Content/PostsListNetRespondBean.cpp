/*
 * Registers the post page answer, with Posts as the class of its list items.
 */
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Posts.h"

DEFINE_DECLARED_CLASS(PostsListNetRespondBean, ListNetRespondBean,
    itemClass<Posts>())
