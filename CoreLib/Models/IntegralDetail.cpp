/*
 * Declares a ledger line's event, amount and time as fields; the time is stored in milliseconds
 * and read in seconds.
 */
#include "CoreLib/Models/IntegralDetail.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/ServerTime.h"

DEFINE_DECLARED_CLASS(IntegralDetail, ListItem,
    field("event", &IntegralDetail::event_),
    field("integral", &IntegralDetail::integral_),
    field("time", &IntegralDetail::time_))

qint64 IntegralDetail::time() const { return ServerTime::seconds(time_); }
