/*
 * Declares the fields of a message board entry and keeps its reply text and star flag in step when
 * a reply is added or deleted.
 */
#include "CoreLib/Models/GuestBook.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/ServerTime.h"

DEFINE_DECLARED_CLASS(GuestBook, BaseModel,
    field("guestBookId", &GuestBook::guestBookId_).jsonKey("id"),
    field("time", &GuestBook::time_),
    field("content", &GuestBook::content_),
    field("publisher", &GuestBook::publisher_),
    field("landlordReply", &GuestBook::landlordReply_),
    field("isMxyVisit", &GuestBook::isMxyVisit_))

qint64 GuestBook::time() const { return ServerTime::seconds(time_); }

// Changes only this object; text and flag are set together so that isMxyVisit() agrees with the
// reply.
void GuestBook::starAddReply(const QString& reply) {
  landlordReply_ = reply;
  isMxyVisit_ = true;
}

void GuestBook::starDeleteReply() {
  landlordReply_ = QStringLiteral("");
  isMxyVisit_ = false;
}
