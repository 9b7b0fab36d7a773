/*
 * Declares the weekly flower count and the nested giver record as fields of the model.
 */
#include "CoreLib/Models/GiveFlower.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(GiveFlower, BaseModel,
    field("flowerNumberThisWeek", &GiveFlower::flowerNumberThisWeek_),
    field("giverInfo", &GiveFlower::giverInfo_))
