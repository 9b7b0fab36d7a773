#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/IServerResponseDataValidityTest.h"

// The server's envelope {"status", "msg", "data"}: status 1 with a "data" member is success; any
// other status is an error with that code and the server's "msg". Status 300011 also queues the
// "TokenInvalid" notification, which observers get after the caller's blocks have run.
// A status that is neither a number nor numeric text counts as missing (2007).
class ServerResponseDataValidityTest final : public IServerResponseDataValidityTest {
 public:
  bool isServerResponseDataValid(const QJsonObject& envelope, ErrorBean* errorOUT) const override;
};
