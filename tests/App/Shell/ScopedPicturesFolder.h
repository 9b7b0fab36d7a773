#pragma once

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtGlobal>

// Points the user's XDG pictures folder at a temporary folder of `count` generated pictures (oldest
// first, a second apart), and puts the environment back afterwards.
struct ScopedPicturesFolder {
  QTemporaryDir dir;
  QByteArray xdg = qgetenv("XDG_PICTURES_DIR");
  QByteArray own = qgetenv("STARFAN_PHOTO_LIBRARY");
  explicit ScopedPicturesFolder(int count) {
    const QDateTime base = QDateTime::currentDateTimeUtc().addDays(-2);
    for (int i = 0; i < count; ++i) {
      QImage image(300, 200, QImage::Format_RGB32);
      image.fill(QColor::fromHsv(i * 40 % 360, 200, 220));
      const QString path = dir.filePath(QStringLiteral("IMG_%1.jpg").arg(i));
      image.save(path, "jpeg");
      QFile file(path);
      file.open(QIODevice::ReadWrite);
      file.setFileTime(base.addSecs(i), QFileDevice::FileModificationTime);
    }
    qunsetenv("STARFAN_PHOTO_LIBRARY");
    qputenv("XDG_PICTURES_DIR", dir.path().toLocal8Bit());
  }
  ~ScopedPicturesFolder() {
    restore("XDG_PICTURES_DIR", xdg);
    restore("STARFAN_PHOTO_LIBRARY", own);
  }
  static void restore(const char* name, const QByteArray& value) {
    if (value.isNull()) {
      qunsetenv(name);
    } else {
      qputenv(name, value);
    }
  }
};
