/*
 * Gives the empty answer its class information, with no fields.
 */
#include "CoreLib/DomainBeans/Content/CreateTopicNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(CreateTopicNetRespondBean, BaseModel)
