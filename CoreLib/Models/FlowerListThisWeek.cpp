/*
 * Declares the flower summary's two totals and its list of givers as fields bound directly to the
 * members.
 */
#include "CoreLib/Models/FlowerListThisWeek.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(FlowerListThisWeek, BaseModel,
    field("historyTotal", &FlowerListThisWeek::historyTotal_),
    field("giverTotalThisWeek", &FlowerListThisWeek::giverTotalThisWeek_),
    field("giverTopListThisWeek", &FlowerListThisWeek::giverTopListThisWeek_))
