/*
 * Describes the request for a page of a user's message board, found by user id and offset.
 */
#include "CoreLib/DomainBeans/Conversation/GuestBookListNetRequestBean.h"

#include "CoreLib/DomainBeans/Conversation/GuestBookListNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(GuestBookListNetRequestBean, ListNetRequestBeanEx,
    field("userId", &GuestBookListNetRequestBean::userId_))

namespace {
const bool declaredGuestBookListNetRequestBean = declareDomainBean<GuestBookListNetRequestBean>(
    {.path = "guestbooklist", .httpMethod = "POST"},
    {Param::required("userId"), Param::always("offset"), Param::always("limit")});
}  // namespace

// Passes just the offset to the base, so the page size is the base's default and callers cannot
// choose it here.
GuestBookListNetRequestBean::GuestBookListNetRequestBean(qint64 offset, QString userId)
    : ListNetRequestBeanEx(offset), userId_(std::move(userId)) {}
