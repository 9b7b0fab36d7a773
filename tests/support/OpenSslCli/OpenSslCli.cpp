/*
 * Pipes bytes through an openssl child process, with one helper serving both directions and any
 * failed start, timeout, crash or non-zero exit giving nullopt.
 */
#include "OpenSslCli.h"

#include <QProcess>

namespace OpenSslCli {
namespace {

std::optional<QByteArray> run(const QByteArray& input, const QString& passcode, bool encrypt) {
  QByteArray key = passcode.toUtf8();
  // A 6-byte passcode gains 26 zero bytes, making the 64 hex digits passed to -K.
  key.append(QByteArray(32 - key.size(), '\0'));
  QProcess process;
  process.start("openssl", {"enc", encrypt ? "-e" : "-d", "-aes-256-cbc", "-K", QString::fromLatin1(key.toHex()),
                            "-iv", QString(32, '0')});
  if (!process.waitForStarted()) return std::nullopt;
  process.write(input);
  // Signals end of input; without it openssl would keep reading and never finish.
  process.closeWriteChannel();
  if (!process.waitForFinished() || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return std::nullopt;
  return process.readAllStandardOutput();
}

}  // namespace

std::optional<QByteArray> decrypt(const QByteArray& cipher, const QString& passcode) {
  return run(cipher, passcode, false);
}

std::optional<QByteArray> encrypt(const QByteArray& plain, const QString& passcode) {
  return run(plain, passcode, true);
}

}  // namespace OpenSslCli
