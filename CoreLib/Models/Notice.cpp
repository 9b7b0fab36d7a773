/*
 * Declares a notice's fields, converts its stored milliseconds to seconds on reading, and compares
 * notices by id.
 */
#include "CoreLib/Models/Notice.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/ModelIdEquality.h"
#include "CoreLib/Models/ServerTime.h"

DEFINE_DECLARED_CLASS(Notice, ListItem,
    field("noticeId", &Notice::noticeId_).jsonKey("id"),
    field("jump", &Notice::jump_),
    field("iconUrl", &Notice::iconUrl_),
    field("status", &Notice::status_),
    field("title", &Notice::title_),
    field("text", &Notice::text_),
    field("time", &Notice::time_))

qint64 Notice::time() const { return ServerTime::seconds(time_); }

// A difference in status, title or text does not make two notices with the same id unequal.
bool Notice::isEqual(const BaseModel* other) const { return ModelIdEquality::isEqual(*this, other, &Notice::noticeId); }

// Uses the same id as isEqual, so equal notices get equal hashes.
size_t Notice::hash() const { return ModelIdEquality::hash(noticeId_); }
