/*
 * Declares the heartbeat POST operation and the two anchor texts it can send.
 */
#include "CoreLib/DomainBeans/Conversation/HeartbeatNetRequestBean.h"

#include "CoreLib/DomainBeans/Conversation/HeartbeatNetRespondBean.h"
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(HeartbeatNetRequestBean, DeclaredObject,
    field("messageId", &HeartbeatNetRequestBean::messageId_),
    field("noticeId", &HeartbeatNetRequestBean::noticeId_))

namespace {
// The sent names differ from the field names: messageId goes out as lastMessageTime and noticeId
// as lastNoticeTime. An empty one is left out.
const bool declaredHeartbeatNetRequestBean = declareDomainBean<HeartbeatNetRequestBean>(
    {.path = "heartbeat", .httpMethod = "POST"},
    {Param::optional("messageId", "lastMessageTime"), Param::optional("noticeId", "lastNoticeTime")});
}  // namespace
