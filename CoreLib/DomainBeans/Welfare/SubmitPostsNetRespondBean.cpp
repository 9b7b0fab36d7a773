/*
 * Registers isFirst as the one field this answer adds.
 */
#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(SubmitPostsNetRespondBean, BaseModel, field("isFirst", &SubmitPostsNetRespondBean::isFirst_))
