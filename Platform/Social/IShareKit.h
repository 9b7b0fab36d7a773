#pragma once

#include <QString>
#include <QUrl>

// The social share and single-sign-on kit, as the app sees it: app keys registered at start, Sina
// Weibo single sign-on switched on before it is used, and the URLs other apps send back.
class IShareKit {
 public:
  virtual ~IShareKit() = default;

  virtual void setAppKey(const QString& appKey) = 0;
  virtual void setSinaSSOWithAppKey(const QString& appKey, const QString& appSecret, const QString& redirectUrl) = 0;
  // Whether the kit recognised the URL as one of its callbacks (and took it).
  virtual bool handleOpenURL(const QUrl& url) = 0;
};
