#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetResponseDataToNSDictionary.h"

// JSON text to an object: empty text, a parse error, an array or a bare value give nothing.
class NetResponseDataToNSDictionary final : public INetResponseDataToNSDictionary {
 public:
  std::optional<QJsonObject> netResponseDataToNSDictionary(const QByteArray& text) const override;
};
