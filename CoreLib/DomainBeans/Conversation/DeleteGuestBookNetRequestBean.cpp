/*
 * Describes the request that deletes a message board entry. Two ids are required, one for the
 * board's side and one for the entry, and both are sent under their field names.
 */
#include "CoreLib/DomainBeans/Conversation/DeleteGuestBookNetRequestBean.h"

#include "CoreLib/DomainBeans/Conversation/DeleteGuestBookNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(DeleteGuestBookNetRequestBean, DeclaredObject,
    field("messageBoardMasterId", &DeleteGuestBookNetRequestBean::messageBoardMasterId_),
    field("guestbookId", &DeleteGuestBookNetRequestBean::guestbookId_))

namespace {
// Neither rule gives a second name, so renaming a field here would also change what the server
// receives.
const bool declaredDeleteGuestBookNetRequestBean = declareDomainBean<DeleteGuestBookNetRequestBean>(
    {.path = "deleteguestbook", .httpMethod = "POST"},
    {Param::required("messageBoardMasterId"), Param::required("guestbookId")});
}  // namespace

DeleteGuestBookNetRequestBean::DeleteGuestBookNetRequestBean(QString messageBoardMasterId, QString guestbookId)
    : messageBoardMasterId_(std::move(messageBoardMasterId)), guestbookId_(std::move(guestbookId)) {}
