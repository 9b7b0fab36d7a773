#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ICustomHttpHeaders.h"

// Our server needs no headers of its own: always an empty dictionary.
class CustomHttpHeaders final : public ICustomHttpHeaders {
 public:
  QVariantMap customHttpHeaders() const override { return {}; }
};
