#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Runs the openssl command-line tool, an implementation independent of the app's own cipher code.
namespace OpenSslCli {

// AES-256-CBC with a zero IV; the key is `passcode`'s UTF-8 bytes zero-padded to 32.
// Nothing when the tool reports an error (for example a bad padding).
std::optional<QByteArray> decrypt(const QByteArray& cipher, const QString& passcode);
std::optional<QByteArray> encrypt(const QByteArray& plain, const QString& passcode);

}  // namespace OpenSslCli
