/*
 * Makes the address rule usable through its interface; the class adds no state of its own.
 */
#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ISpliceFullUrlByDomainBeanSpecialPath.h"

// ServerBaseUrl, "/" and the path.
class SpliceFullUrlByDomainBeanSpecialPath final : public ISpliceFullUrlByDomainBeanSpecialPath {
 public:
  QString fullUrlByDomainBeanSpecialPath(const QString& path) const override;
};
