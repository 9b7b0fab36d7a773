/*
 * Ties each member of a comment to a named field, the id under the JSON key "id"; time_ stays in
 * milliseconds and is converted to seconds on reading.
 */
#include "CoreLib/Models/Comment.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/ServerTime.h"

DEFINE_DECLARED_CLASS(Comment, ListItem,
    field("commentId", &Comment::commentId_).jsonKey("id"),
    field("time", &Comment::time_),
    field("content", &Comment::content_),
    field("publisher", &Comment::publisher_),
    field("landlordReply", &Comment::landlordReply_))

qint64 Comment::time() const { return ServerTime::seconds(time_); }
