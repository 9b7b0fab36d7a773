#pragma once

#include <QString>

// Builds an operation's full address from its path.
class ISpliceFullUrlByDomainBeanSpecialPath {
 public:
  virtual ~ISpliceFullUrlByDomainBeanSpecialPath() = default;
  virtual QString fullUrlByDomainBeanSpecialPath(const QString& path) const = 0;
};
