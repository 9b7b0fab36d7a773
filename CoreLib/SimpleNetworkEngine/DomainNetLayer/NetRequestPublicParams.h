#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestPublicParams.h"

// The six device and app keys, plus userId and token while a user is logged in. Built anew for
// every request, so a login or logout shows in the very next request. Never fails.
class NetRequestPublicParams final : public INetRequestPublicParams {
 public:
  std::optional<QVariantMap> publicParamsWithErrorOUT(ErrorBean* errorOUT) const override;
};
