#include "CoreLib/HttpEngine/FixedLengthFileDevice.h"

#include <QFileInfo>

FixedLengthFileDevice::FixedLengthFileDevice(const QString& path, QObject* parent) : QIODevice(parent), file_(path) {}

bool FixedLengthFileDevice::openFile() {
  if (file_.fileName().isEmpty() || !QFileInfo(file_.fileName()).isFile() || !file_.open(QIODevice::ReadOnly)) return false;
  length_ = file_.size();
  // Unbuffered: the form reads in pieces of its own, and the file's position stays this device's.
  return open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool FixedLengthFileDevice::seek(qint64 pos) {
  if (pos < 0 || pos > length_ || !file_.seek(pos)) return false;
  return QIODevice::seek(pos);
}

qint64 FixedLengthFileDevice::readData(char* data, qint64 maxSize) {
  const qint64 wanted = std::min(maxSize, length_ - pos());
  if (wanted <= 0) return 0;
  const qint64 read = file_.read(data, wanted);
  if (read <= 0) {
    cutShort_ = true;
    setErrorString(QStringLiteral("The file ended before its %1 bytes.").arg(length_));
    return -1;
  }
  return read;
}
