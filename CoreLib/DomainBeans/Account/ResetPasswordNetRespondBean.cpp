/*
 * Declares the reset's answer with no fields beyond BaseModel's.
 */
#include "CoreLib/DomainBeans/Account/ResetPasswordNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(ResetPasswordNetRespondBean, BaseModel)
