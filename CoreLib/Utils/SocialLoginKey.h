#pragma once

#include <QCryptographicHash>
#include <QString>

// The check value of a social-account login: MD5 (lower-case hex) of uid + ":" + the app secret.
// The app sends it and the sample server recomputes it; the server links no CoreLib, so this file
// is header-only and needs QtCore alone.
namespace SocialLoginKey {

inline constexpr char kAppSecret[] = "starfan.sso.check";

inline QString encryptionKey(const QString& uid) {
  return QString::fromLatin1(
      QCryptographicHash::hash(uid.toUtf8() + ':' + QByteArray(kAppSecret), QCryptographicHash::Md5).toHex());
}

}  // namespace SocialLoginKey
