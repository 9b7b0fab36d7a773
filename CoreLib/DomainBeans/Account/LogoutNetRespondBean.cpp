/*
 * Declares the logout answer with no fields beyond BaseModel's.
 */
#include "CoreLib/DomainBeans/Account/LogoutNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(LogoutNetRespondBean, BaseModel)
