/*
 * Routes service requests to a replacement sender when one is set and otherwise to the shared
 * network engine. It also sorts errors into final refusals and the rest.
 */
#include "CoreLib/Services/ServiceRequestSender.h"

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorCodeEnum.h"

// The static is built on the first call, so setSender works however early it runs.
ServiceRequestSender::Sender& ServiceRequestSender::sender() {
  static Sender current;
  return current;
}

void ServiceRequestSender::setSender(Sender sender) { ServiceRequestSender::sender() = std::move(sender); }

NetRequestHandle ServiceRequestSender::send(const NetRequestBeanPtr& netRequestBean, SuccessedBlock successedBlock,
                                            FailedBlock failedBlock) {
  if (sender()) return sender()(netRequestBean, std::move(successedBlock), std::move(failedBlock));
  return SimpleNetworkEngineSingleton::sharedInstance().requestDomainBeanWithRequestDomainBean(
      netRequestBean, std::move(successedBlock), std::move(failedBlock));
}

bool ServiceRequestSender::isFinalRefusal(const ErrorBean& error) {
  const qint64 code = error.errorCode();
  // Tested before the ranges below, so this code is final whatever its number.
  if (code == ErrorCodeEnumBadRequestBean) return true;
  // Transport failures carry negative platform codes or the HTTP status of the refused answer.
  if (code < 0 || (code >= 100 && code <= 599)) return false;
  // For example, -1 and 404 have returned false by now, while 600 gets here and is final unless it
  // is named below.
  switch (code) {
    case ErrorCodeEnumNoHelper:
    case ErrorCodeEnumBadArgument:
    case ErrorCodeEnumDownloadFile:
    case ErrorCodeEnumNoResponseData:
    case ErrorCodeEnumUnpackFailed:
    case ErrorCodeEnumNotDictionary:
    case ErrorCodeEnumNoUserId:
    case ErrorCodeEnumNoData:
    case ErrorCodeEnumNoStatus:
      return false;
    default:
      return true;  // the envelope's status
  }
}
