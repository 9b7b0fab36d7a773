/*
 * Puts the server's base address before an operation's path. The slash is added unconditionally,
 * so "uploadimage" is passed without one.
 */
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SpliceFullUrlByDomainBeanSpecialPath.h"

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerBaseUrl.h"

QString SpliceFullUrlByDomainBeanSpecialPath::fullUrlByDomainBeanSpecialPath(const QString& path) const {
  return ServerBaseUrl() + u'/' + path;
}
