/*
 * Maps the three heartbeat values to their members by declared field name, with no separate JSON
 * key.
 */
#include "CoreLib/DomainBeans/Conversation/HeartbeatNetRespondBean.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

DEFINE_DECLARED_CLASS(HeartbeatNetRespondBean, BaseModel,
    field("numberOfNewMessages", &HeartbeatNetRespondBean::numberOfNewMessages_),
    field("numberOfNewNotice", &HeartbeatNetRespondBean::numberOfNewNotice_),
    field("isMxyOnline", &HeartbeatNetRespondBean::isMxyOnline_))
