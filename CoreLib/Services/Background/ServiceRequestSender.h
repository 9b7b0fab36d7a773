#pragma once

#include <functional>
#include <memory>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"

// How the background services and the models send their requests: through the request engine, or through the
// sender a test put in its place. Blocks run on the main queue, as the engine runs them.
class ServiceRequestSender {
 public:
  using SuccessedBlock = SimpleNetworkEngineSingleton::SuccessedBlock;
  using FailedBlock = SimpleNetworkEngineSingleton::FailedBlock;
  using Sender = std::function<NetRequestHandle(const NetRequestBeanPtr& netRequestBean, SuccessedBlock successedBlock,
                                                FailedBlock failedBlock)>;

  static NetRequestHandle send(const NetRequestBeanPtr& netRequestBean, SuccessedBlock successedBlock,
                               FailedBlock failedBlock);

  // Replaces the engine (tests); an empty sender brings the engine back.
  static void setSender(Sender sender);
  // The sender a test put in place; empty while the engine sends.
  static Sender currentSender() { return sender(); }

  // Whether the server's answer settled the request although it failed: an envelope status other
  // than success, whatever its value (ErrorBean::isServerRefusal); a success status without the
  // "data" member, which accepted it; or a request that can never be built. Sending it again cannot
  // help. Failures without an answer (no connection, time-out, an HTTP error status) and unreadable
  // answers are not.
  static bool isFinalRefusal(const ErrorBean& error);

 private:
  static Sender& sender();
};
