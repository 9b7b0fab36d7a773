#include "Platform/UI/Image.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QPainter>

// What the app's pictures look like read through their own format's reader: the pixels Qt's
// generic reader finds in the file, drawn at scale 2, for a picture with transparency and for the
// opaque launch picture stored with a palette.
TEST(ImageNamed, ReadsTheResourcePicturesPixelForPixelAtScaleTwo) {
  for (const char* name : {"back_n.png", "LaunchImage.png", "TabBar_Index_Selected.png"}) {
    const QString path = QStringLiteral(":/Images/") + QString::fromLatin1(name);
    const QImage file = QImageReader(path).read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(file.isNull()) << name;
    const QPixmap picture = Image::imageNamed(QString::fromLatin1(name));
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_EQ(picture.devicePixelRatio(), 2.0) << name;
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), file.size() / 2) << name;
    EXPECT_EQ(picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), file) << name;
    // Asked again, the same picture.
    EXPECT_EQ(Image::imageNamed(QString::fromLatin1(name)).cacheKey(), picture.cacheKey()) << name;
  }
}

TEST(ImageNamed, AnswersNothingForANameWithoutAPicture) {
  EXPECT_TRUE(Image::imageNamed(QStringLiteral("no_such_picture.png")).isNull());
  EXPECT_TRUE(Image::imageNamed(QStringLiteral("no_suffix")).isNull());
}

// The full-screen launch picture is held in its palette, one byte a pixel, and draws the pixels of
// the file all the same.
TEST(ImageNamed, KeepsAPalettePictureAtOneByteAPixelAndDrawsItExactly) {
  const QImage file = QImageReader(QStringLiteral(":/Images/LaunchImage.png")).read().convertToFormat(QImage::Format_RGB32);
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
