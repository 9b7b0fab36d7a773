#pragma once

#include <QString>
#include <memory>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestBean.h"

class BaseModel;

// What every valid answer changes in the client's state before its caller hears of it: list
// merges, counters and flags of shared models changed in place, follow states, the star's online
// state, the sign-in record, the first-post notice, and then the user record that the answer
// carries. Dispatches on the request's class, subclasses included. Main thread only.
// sentForUserId is the user logged in when the request was sent: when that is no longer the user
// logged in now, the effects on the user's own state are skipped (answers arriving after a logout).
// sentOrder is the request's place among the requests sent: a user record answering a request sent
// before the one whose record is shown is not stored, and the record is read once more when the
// requests in flight that carry one have ended (requestEnded). A post answered as the user's first
// has the record read once more the same way: the server credited its reward to the record.
namespace ResponseSideEffects {

void apply(const std::shared_ptr<BaseModel>& netRespondBean, const NetRequestBeanPtr& netRequestBean,
           const QString& sentForUserId, quint64 sentOrder);

// A request has ended (answered, failed or cancelled). Once the last request in flight that carries
// the user record has ended, a record not stored since the last read is read again, once.
void requestEnded(const NetRequestBeanPtr& netRequestBean);

}  // namespace ResponseSideEffects
