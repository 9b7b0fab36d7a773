#pragma once

#include "Platform/Social/IShareKit.h"

// No share service runs on the desktop: the kit only logs what it is asked, and takes no URL.
class DesktopShareKit : public IShareKit {
 public:
  void setAppKey(const QString& appKey) override;
  void setSinaSSOWithAppKey(const QString& appKey, const QString& appSecret, const QString& redirectUrl) override;
  bool handleOpenURL(const QUrl& url) override;
};
