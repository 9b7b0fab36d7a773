/*
 * Names DeclaredObject as BaseModel's superclass and passes no field declarations.
 */
#include "CoreLib/Models/Base/BaseModel.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(BaseModel, DeclaredObject)
