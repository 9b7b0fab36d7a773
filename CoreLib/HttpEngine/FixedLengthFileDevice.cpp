#include "CoreLib/HttpEngine/FixedLengthFileDevice.h"

#include <QFileInfo>

FixedLengthFileDevice::FixedLengthFileDevice(const QString& path, QObject* parent) : QIODevice(parent), file_(path) {}

bool FixedLengthFileDevice::openFile() {
  // Both unbuffered: the form reads in pieces of its own, the file's position stays this device's,
  // and every read asks the file itself, so a cut shows at the first read that meets it.
  if (file_.fileName().isEmpty() || !QFileInfo(file_.fileName()).isFile() ||
      !file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    return false;
  }
  length_ = file_.size();
  return open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool FixedLengthFileDevice::seek(qint64 pos) {
  if (pos < 0 || pos > length_ || !file_.seek(pos)) return false;
  return QIODevice::seek(pos);
}

qint64 FixedLengthFileDevice::readData(char* data, qint64 maxSize) {
  const qint64 wanted = std::min(maxSize, length_ - pos());
  if (wanted <= 0) return 0;
  // A regular file reads short only at its end: the file was cut, and what was read of it is no
  // part of the form either.
  const qint64 read = file_.read(data, wanted);
  if (read != wanted) {
    cutShort_ = true;
    setErrorString(QStringLiteral("The file ended before its %1 bytes.").arg(length_));
    return -1;
  }
  return read;
}
