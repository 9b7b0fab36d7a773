/*
 * Describes the request that removes the reply to a message board entry. The entry's id is the one
 * parameter; unlike deleting the entry itself, this request does not carry messageBoardMasterId.
 */
#include "CoreLib/DomainBeans/Conversation/DeleteGuestbookReplyNetRequestBean.h"

#include "CoreLib/DomainBeans/Conversation/DeleteGuestbookReplyNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(DeleteGuestbookReplyNetRequestBean, DeclaredObject,
    field("guestbookId", &DeleteGuestbookReplyNetRequestBean::guestbookId_))

namespace {
const bool declaredDeleteGuestbookReplyNetRequestBean = declareDomainBean<DeleteGuestbookReplyNetRequestBean>(
    {.path = "deleteguestbookreply", .httpMethod = "POST"},
    {Param::required("guestbookId")});
}  // namespace

DeleteGuestbookReplyNetRequestBean::DeleteGuestbookReplyNetRequestBean(QString guestbookId)
    : guestbookId_(std::move(guestbookId)) {}
