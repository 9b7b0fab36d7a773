/*
 * Registers the single field of the topic answer, a nested Topic model.
 */
#include "CoreLib/DomainBeans/Content/TopicDetailNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Topic.h"

DEFINE_DECLARED_CLASS(TopicDetailNetRespondBean, BaseModel,
    field("topic", &TopicDetailNetRespondBean::topic_))
