/*
 * Ties a giver's icon and weekly flower count to the field names they are declared under.
 */
#include "CoreLib/Models/FlowerGiverInfoThisWeek.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(FlowerGiverInfoThisWeek, BaseModel,
    field("giverIcon", &FlowerGiverInfoThisWeek::giverIcon_),
    field("flowerNumberThisWeek", &FlowerGiverInfoThisWeek::flowerNumberThisWeek_))
