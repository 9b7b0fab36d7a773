/*
 * Describes the request that replies to a message board entry, with the entry's id and the reply
 * text both required.
 */
#include "CoreLib/DomainBeans/Conversation/GuestBookReplyNetRequestBean.h"

#include "CoreLib/DomainBeans/Conversation/GuestBookReplyNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(GuestBookReplyNetRequestBean, DeclaredObject,
    field("guestbookId", &GuestBookReplyNetRequestBean::guestbookId_),
    field("content", &GuestBookReplyNetRequestBean::content_))

namespace {
const bool declaredGuestBookReplyNetRequestBean = declareDomainBean<GuestBookReplyNetRequestBean>(
    {.path = "guestbookreply", .httpMethod = "POST"},
    {Param::required("guestbookId"), Param::required("content")});
}  // namespace

// Both arguments are strings, so a swap would compile: the id comes first, the text second.
GuestBookReplyNetRequestBean::GuestBookReplyNetRequestBean(QString guestbookId, QString content)
    : guestbookId_(std::move(guestbookId)), content_(std::move(content)) {}
