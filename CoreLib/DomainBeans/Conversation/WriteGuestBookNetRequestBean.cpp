/*
 * Declares the writeguestbook POST operation, with two texts sent under their own field names.
 */
#include "CoreLib/DomainBeans/Conversation/WriteGuestBookNetRequestBean.h"

#include "CoreLib/DomainBeans/Conversation/WriteGuestBookNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(WriteGuestBookNetRequestBean, DeclaredObject,
    field("receiver", &WriteGuestBookNetRequestBean::receiver_),
    field("content", &WriteGuestBookNetRequestBean::content_))

namespace {
// Both texts must be non-empty. The first refusal ends the build, so when both are empty the error
// names receiver and content is not tested.
const bool declaredWriteGuestBookNetRequestBean = declareDomainBean<WriteGuestBookNetRequestBean>(
    {.path = "writeguestbook", .httpMethod = "POST"},
    {Param::required("receiver"), Param::required("content")});
}  // namespace

WriteGuestBookNetRequestBean::WriteGuestBookNetRequestBean(QString receiver, QString content)
    : receiver_(std::move(receiver)), content_(std::move(content)) {}
