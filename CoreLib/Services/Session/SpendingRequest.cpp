#include "CoreLib/Services/Session/SpendingRequest.h"

#include "CoreLib/Services/Session/LoginManager.h"

#include <QCoreApplication>

QObject* SpendingRequest::owner() { return QCoreApplication::instance(); }

void SpendingRequest::whenFailed(const ErrorBean& error) {
  // The coins may have gone without an answer to say so: the record shown becomes the server's.
  if (error.isUnknownOutcome()) LoginManager::sharedInstance().refreshLatestUserInfo();
}
