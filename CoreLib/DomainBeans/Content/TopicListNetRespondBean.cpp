/*
 * Registers the topic page answer, with Topic as the class of its list items.
 */
#include "CoreLib/DomainBeans/Content/TopicListNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Topic.h"

DEFINE_DECLARED_CLASS(TopicListNetRespondBean, ListNetRespondBean,
    itemClass<Topic>())
