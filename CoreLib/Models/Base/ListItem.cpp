/*
 * Declares createTime as a field of ListItem, based on BaseModel.
 */
#include "CoreLib/Models/Base/ListItem.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(ListItem, BaseModel,
    field("createTime", &ListItem::createTime_))
