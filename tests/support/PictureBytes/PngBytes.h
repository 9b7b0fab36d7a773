#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// The picture as the bytes of a PNG file, as a server or a folder would hold it.
inline QByteArray pngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}
