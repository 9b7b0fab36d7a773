/*
 * Ties Album's field names to its members: three compact addresses and a plain text.
 */
#include "CoreLib/Models/Album.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(Album, BaseModel,
    field("smallImageUrl", &Album::smallImageUrl_),
    field("mediumImageUrl", &Album::mediumImageUrl_),
    field("largeImageUrl", &Album::largeImageUrl_),
    field("size", &Album::size_))
