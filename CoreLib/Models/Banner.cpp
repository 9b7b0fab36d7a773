/*
 * Ties Banner's field names to its members, the category being a number.
 */
#include "CoreLib/Models/Banner.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(Banner, BaseModel,
    field("category", &Banner::category_),
    field("coverImageUrl", &Banner::coverImageUrl_),
    field("content", &Banner::content_))
