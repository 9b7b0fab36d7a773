/*
 * Declares Prop's four fields by name, each tied straight to its member.
 */
#include "CoreLib/Models/Prop.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(Prop, BaseModel,
    field("propCode", &Prop::propCode_),
    field("icon", &Prop::icon_),
    field("name", &Prop::name_),
    field("number", &Prop::number_))
