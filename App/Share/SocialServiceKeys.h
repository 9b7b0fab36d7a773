#pragma once

#include <QString>

// Keys of the social services, fixed by the build's configuration.
namespace SocialServiceKeys {

// The share kit's and the analytics kit's app key.
inline const QString kKitAppKey = QStringLiteral("3c8d41fa07be92d5e6a01b74");

// Sina Weibo single sign-on through the share kit.
inline const QString kSinaAppKey = QStringLiteral("2907461385");
inline const QString kSinaAppSecret = QStringLiteral("e1f08d3c59b47a62c0d8e913f4a25b76");
inline const QString kSinaRedirectUrl = QStringLiteral("https://sns.brimvale.com/sina2/callback");

// The app's registrations with the QQ open platform and with WeChat, used when sharing there.
inline const QString kQQAppId = QStringLiteral("1402968735");
inline const QString kQQAppKey = QStringLiteral("Tq3ZxW7pHd2KsRa9");
inline const QString kWechatAppId = QStringLiteral("wx7e19c2b80f4d6a53");
inline const QString kWechatAppSecret = QStringLiteral("0b4e9c2d71a83f5620de4b9a1c7f3e08");

}  // namespace SocialServiceKeys
