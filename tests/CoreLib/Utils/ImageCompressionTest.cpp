#include "CoreLib/Utils/ImageCompression.h"
#include "CoreLib/Utils/NMImageHelper.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace {

// Four solid quadrants, so a crop, a flip or a stretch shows in the colours that come out.
QImage quadrants(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(0, 0, w / 2, h / 2, Qt::red);
  painter.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
  painter.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
  painter.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::yellow);
  return image;
}

// Three vertical bands: a blue edge, a green middle that is `middle` wide, and a red edge.
QImage bands(int edge, int middle, int height) {
  QImage image(2 * edge + middle, height, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(0, 0, edge, height, Qt::blue);
  painter.fillRect(edge, 0, middle, height, Qt::green);
  painter.fillRect(edge + middle, 0, edge, height, Qt::red);
  return image;
}

bool near(QColor actual, QColor expected, int tolerance = 40) {
  return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance &&
         qAbs(actual.blue() - expected.blue()) <= tolerance;
}

TEST(ImageCompression, JpegFitsTheLongestSideAndKeepsTheAspect) {
  struct Case { QSize in; qint64 limit; QSize out; };
  const QList<Case> cases = {
      {{3000, 2000}, 1280, {1280, 853}}, {{2000, 3000}, 1280, {853, 1280}}, {{2000, 2000}, 1280, {1280, 1280}},
      {{1000, 1000}, 1280, {1000, 1000}},  // fits: encoded unchanged
      {{1280, 1280}, 1280, {1280, 1280}},  // exactly the limit is no reason to redraw
      {{1281, 400}, 1280, {1280, 400}},    // 399.69 rounds to the nearest pixel
      {{1281, 1281}, 1280, {1280, 1280}},
      {{40, 4000}, 1280, {13, 1280}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.in.width()).arg(c.in.height()).toStdString());
    QByteArray jpeg = ImageCompression::compressedImageByMaxSideLength(quadrants(c.in.width(), c.in.height()), c.limit);
    QBuffer buffer(&jpeg);
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage decoded = reader.read();
    ASSERT_EQ(decoded.size(), c.out);
    // Redrawn whole into the new size, not cropped or flipped.
    const int x = decoded.width() / 4, y = decoded.height() / 4;
    EXPECT_TRUE(near(decoded.pixelColor(x, y), Qt::red));
    EXPECT_TRUE(near(decoded.pixelColor(3 * x, 3 * y), Qt::yellow));
  }
  EXPECT_TRUE(ImageCompression::compressedImageByMaxSideLength(QImage(), 1280).isEmpty());
}

// Uploads are encoded at quality 0.7: the bytes are those of the JPEG encoder at 70, not a neighbour.
TEST(ImageCompression, UploadJpegIsEncodedAtQualitySeventy) {
  const auto encoded = [](const QImage& image, int quality) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    return data;
  };
  QImage picture = quadrants(400, 300);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); x += 3) picture.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, 90));
  const QByteArray jpeg = ImageCompression::compressedImageByMaxSideLength(picture, 1280);
  EXPECT_EQ(jpeg, encoded(picture, 70));
  EXPECT_NE(jpeg, encoded(picture, 65));
  EXPECT_NE(jpeg, encoded(picture, 75));
}

TEST(ImageCompression, SquareCropKeepsTheCentre) {
  // 300 x 200: the centred 200 x 200 is the green band; scaled to 100 x 100 only green remains.
  const QImage square = ImageCompression::squareImageFromImage(bands(50, 200, 200), qreal(100));
  ASSERT_EQ(square.deviceIndependentSize(), QSizeF(100, 100));
  for (QPoint p : {QPoint(1, 50), QPoint(50, 50), QPoint(98, 50)})
    EXPECT_TRUE(near(square.pixelColor(p * square.devicePixelRatio()), Qt::green)) << p.x();

  // A tall image is cut at top and bottom instead.
  const QImage tall = bands(50, 200, 200).transformed(QTransform().rotate(90));
  const QImage cut = ImageCompression::squareImageFromImage(tall, QSizeF(40, 40));
  ASSERT_EQ(cut.deviceIndependentSize(), QSizeF(40, 40));
  EXPECT_FALSE(cut.hasAlphaChannel()) << "opaque, like the square of a side";
  const qreal scale = cut.devicePixelRatio();
  EXPECT_TRUE(near(cut.pixelColor((QPointF(20, 1) * scale).toPoint()), Qt::green));
  EXPECT_TRUE(near(cut.pixelColor((QPointF(20, 38) * scale).toPoint()), Qt::green));
}

TEST(ImageCompression, ScalingRules) {
  const QImage wide = quadrants(200, 100);
  struct Case { const char* name; QImage result; QSize size; };
  const QList<Case> cases = {
      {"fit never enlarges", ImageCompression::imageByScalingForSize(quadrants(100, 100), {200, 200}), {100, 100}},
      {"fit shrinks by the tighter side", ImageCompression::imageByScalingForSize(wide, {100, 100}), {100, 50}},
      {"width keeps the aspect", ImageCompression::imageCompressForWidth(wide, 50), {50, 25}},
      {"stretch", ImageCompression::scaleToSize(wide, {30, 70}), {30, 70}},
      {"fill", ImageCompression::imageByScalingAndCroppingForSize(wide, {100, 100}), {100, 100}},
      {"rounded rect cuts to whole pixels", ImageCompression::createRoundedRectImage(wide, {60.9, 40.2}), {60, 40}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result.size(), c.size) << c.name;

  // Aspect fill of a 2:1 image into a square keeps the middle: red/green left of centre, green/yellow right.
  const QImage filled = ImageCompression::imageByScalingAndCroppingForSize(wide, {100, 100});
  EXPECT_TRUE(near(filled.pixelColor(10, 10), Qt::red));
  EXPECT_TRUE(near(filled.pixelColor(90, 90), Qt::yellow));
  EXPECT_TRUE(ImageCompression::imageCompressForSize(wide, {0, 10}).isNull());
}

TEST(ImageCompression, ClipsLeaveTheCornersTransparent) {
  const QImage source = quadrants(100, 100);
  const QImage round = ImageCompression::cuttingRoundImageWithZoom(source, 10);
  ASSERT_EQ(round.size(), QSize(100, 100));
  EXPECT_EQ(round.pixelColor(12, 12).alpha(), 0) << "outside the inset oval";
  EXPECT_EQ(round.pixelColor(30, 50).alpha(), 255);

  const QImage rounded = ImageCompression::createRoundedRectImage(source, {100, 100});
  EXPECT_EQ(rounded.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(rounded.pixelColor(10, 0).alpha(), 255);
}

TEST(ImageCompression, SizeBoundedJpegStopsAtTheLowestQuality) {
  QImage noisy(300, 300, QImage::Format_RGB32);
  for (int y = 0; y < noisy.height(); ++y)
    for (int x = 0; x < noisy.width(); ++x) noisy.setPixel(x, y, qRgb((x * 37) % 256, (y * 91) % 256, (x * y) % 256));
  // No encoding fits one byte: the last (quality 0.1) one is still decoded and returned.
  EXPECT_EQ(ImageCompression::compressImage(noisy, 1).size(), noisy.size());
  EXPECT_EQ(ImageCompression::compressImage(noisy, 1 << 30).size(), noisy.size());
}

TEST(NMImageHelper, NamesTheBadgeOfALevel) {
  EXPECT_EQ(NMImageHelper::honoraryImageFile(3), "honorary_title_icon_3.png");
  EXPECT_EQ(NMImageHelper::honoraryImageFile(0), "honorary_title_icon_0.png");
}

}  // namespace
