/*
 * Registers the user record and the remaining prop number as the answer's two fields.
 */
#include "CoreLib/DomainBeans/Welfare/WelfarePropExchangeNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/LoginNetRespondBean.h"

DEFINE_DECLARED_CLASS(WelfarePropExchangeNetRespondBean, BaseModel,
    field("userInfo", &WelfarePropExchangeNetRespondBean::userInfo_),
    field("remainingPropNumber", &WelfarePropExchangeNetRespondBean::remainingPropNumber_))
