/*
 * Ties five field names to the bean's private members; userInfo is a nested LoginNetRespondBean,
 * defined in full here while the header only forward-declares it.
 */
#include "CoreLib/DomainBeans/Welfare/GivePropNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/LoginNetRespondBean.h"

DEFINE_DECLARED_CLASS(GivePropNetRespondBean, BaseModel,
    field("userInfo", &GivePropNetRespondBean::userInfo_),
    field("isFirst", &GivePropNetRespondBean::isFirst_),
    field("topicId", &GivePropNetRespondBean::topicId_),
    field("topicName", &GivePropNetRespondBean::topicName_),
    field("topicType", &GivePropNetRespondBean::topicType_))
