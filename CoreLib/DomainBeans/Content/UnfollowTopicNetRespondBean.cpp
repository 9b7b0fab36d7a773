/*
 * Registers an answer that adds no fields to BaseModel.
 */
#include "CoreLib/DomainBeans/Content/UnfollowTopicNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(UnfollowTopicNetRespondBean, BaseModel)
