#include "CoreLib/Services/Background/ServiceRequestSender.h"

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorCodeEnum.h"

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
  // The server's answer decides, not the code: a status may look like an HTTP status or be negative.
  // A success status without data is the server accepting the request; sent again, it would be
  // accepted again, every minute, for ever.
  return error.isServerRefusal() || error.errorCode() == ErrorCodeEnumNoData ||
         error.errorCode() == ErrorCodeEnumBadRequestBean;
}
