#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/IGetServerResponseDataValidityData.h"

// The envelope's "data" member, whatever its kind (undefined when absent).
class GetServerResponseDataValidityData final : public IGetServerResponseDataValidityData {
 public:
  QJsonValue serverResponseDataValidityData(const QJsonObject& envelope) const override {
    return envelope.value(QLatin1String("data"));
  }
};
