#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestSession.h"

// A fan of the sample data as the engine's session: the engine sends its id as userId and token, so
// the sample server takes what is sent as that fan's.
class SampleFanSession final : public INetRequestSession {
 public:
  std::optional<NetRequestSessionUser> latestLoginUser() const override {
    const QString id = QStringLiteral("5a3c9e1d7b2f40c8e6d10001");
    return NetRequestSessionUser{id, id, QStringLiteral("澜星")};
  }
};
