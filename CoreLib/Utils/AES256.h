#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// AES-256-CBC with a zero initialisation vector and PKCS#7 padding. The key is the passcode's UTF-8
// bytes padded with zero bytes to 32; a passcode longer than 32 bytes is refused rather than cut, so
// two different passcodes can never share a key.
namespace AES256 {

// The ciphertext, or nothing when the key is refused or the cipher reports an error.
std::optional<QByteArray> AES256EncryptWithKey(const QByteArray& data, const QString& key);

// The plaintext, or nothing when the key is refused or the cipher reports an error (a wrong key or a
// damaged file normally ends in a padding error).
std::optional<QByteArray> AES256DecryptWithKey(const QByteArray& data, const QString& key);

}  // namespace AES256
