#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSize>

// A picture of its own for each number, as a server would send it: a gradient in colours of its
// own and an ellipse, encoded as `format` ("JPEG" at quality 85, or "PNG").
inline QByteArray generatedPicture(int number, QSize size, const char* format) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, size.width(), size.height());
  gradient.setColorAt(0, QColor::fromHsv(number * 37 % 360, 160, 220));
  gradient.setColorAt(1, QColor::fromHsv(number * 91 % 360, 200, 120));
  painter.fillRect(image.rect(), gradient);
  painter.setBrush(QColor::fromHsv(number * 13 % 360, 255, 255));
  painter.drawEllipse(QPoint(size.width() / 3, size.height() / 2), size.width() / 5, size.height() / 4);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, 85);
  return bytes;
}
