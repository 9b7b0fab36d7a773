#include "Platform/UI/Image.h"

#include "Platform/Runtime/GlobalQueue.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>

#include <thread>
#include <vector>

// Named, not anonymous: the test files are built together.
namespace ImageNamedTest {

// The app's picture of that name as Qt's generic reader finds it in the file.
QImage asQtReadsIt(const QString& name, QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
  return QImageReader(QStringLiteral(":/Images/") + name).read().convertToFormat(format);
}

// Every one of the app's pictures, as Qt's generic reader finds it in the file, pixel for pixel,
// drawn at scale 2: those with transparency and the opaque launch picture stored with a palette.
TEST(ImageNamed, ReadsTheResourcePicturesPixelForPixelAtScaleTwo) {
  const QStringList names = QDir(QStringLiteral(":/Images")).entryList(QDir::Files);
  ASSERT_GT(names.size(), 100);
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QImage file = asQtReadsIt(name);
    ASSERT_FALSE(file.isNull());
    const QPixmap picture = Image::imageNamed(name);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), file.size() / 2);
    EXPECT_EQ(picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), file);
    // Asked again, the same picture.
    EXPECT_EQ(Image::imageNamed(name).cacheKey(), picture.cacheKey());
  }
}

TEST(ImageNamed, AnswersNothingForANameWithoutAPicture) {
  EXPECT_TRUE(Image::imageNamed(QStringLiteral("no_such_picture.png")).isNull());
  EXPECT_TRUE(Image::imageNamed(QStringLiteral("no_suffix")).isNull());
}

// The full-screen launch picture is held in its palette, one byte a pixel, and draws the pixels of
// the file all the same.
TEST(ImageNamed, KeepsAPalettePictureAtOneByteAPixelAndDrawsItExactly) {
  const QImage file = asQtReadsIt(QStringLiteral("LaunchImage.png"), QImage::Format_RGB32);
  ASSERT_FALSE(file.isNull());
  const QPixmap picture = Image::imageNamed(QStringLiteral("LaunchImage.png"));
  // One byte a pixel and rows padded to four bytes; expanded it would be four bytes a pixel.
  EXPECT_LT(picture.toImage().sizeInBytes(), qsizetype(file.width()) * file.height() * 2);

  QImage drawn(file.size(), QImage::Format_RGB32);
  drawn.setDevicePixelRatio(Image::kScale);
  drawn.fill(Qt::black);
  QPainter painter(&drawn);
  painter.drawPixmap(QPointF(0, 0), picture);
  painter.end();
  drawn.setDevicePixelRatio(1);
  EXPECT_EQ(drawn, file);
}

// A picture read ahead on a worker is the picture imageNamed answers, whether the read has
// finished or not when it is asked for, and asked for from several threads at once it is read
// once; a name without a picture read ahead answers nothing, as it would have.
TEST(ImageNamed, AnswersThePictureReadAheadOnAWorker) {
  QPixmapCache::clear();
  const QString finished = QStringLiteral("TabBar_Mine_Selected.png");
  const QString underWay = QStringLiteral("TabBar_Welfare_Normal.png");
  const QString missing = QStringLiteral("no_such_picture_ahead.png");
  std::vector<std::thread> callers;
  for (int i = 0; i < 4; ++i) callers.emplace_back([&] { Image::readAhead(finished); });
  for (std::thread& caller : callers) caller.join();
  Image::readAhead(missing);
  GlobalQueue::waitForIdle();
  Image::readAhead(underWay);

  for (const QString& name : {finished, underWay}) {
    const QImage file = asQtReadsIt(name);
    ASSERT_FALSE(file.isNull()) << name.toStdString();
    const QPixmap picture = Image::imageNamed(name);
    EXPECT_EQ(picture.devicePixelRatio(), 2.0) << name.toStdString();
    EXPECT_EQ(picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), file) << name.toStdString();
    EXPECT_EQ(Image::imageNamed(name).cacheKey(), picture.cacheKey()) << name.toStdString();
  }
  EXPECT_TRUE(Image::imageNamed(missing).isNull());
}

}  // namespace ImageNamedTest
