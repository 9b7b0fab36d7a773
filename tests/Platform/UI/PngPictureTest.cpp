#include "Platform/UI/PngPicture.h"
#include "support/PictureBytes/PngBytes.h"

#include <gtest/gtest.h>

#include <QImage>

namespace PngPictureTest {

// A picture with every kind of pixel the formats below keep apart: opaque, half and fully
// transparent, and greys.
QImage sample(QImage::Format format) {
  QImage image(7, 5, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgba(x * 40, y * 60, (x + y) * 20, y == 0 ? 0 : 255 - x * 20));
  return image.convertToFormat(format);
}

// Each kind of PNG decodes to the pixels Qt's own reader finds in it, a palette picture to an
// indexed image.
TEST(PngPicture, DecodesEachKindOfPngToThePixelsQtReads) {
  const struct {
    const char* kind;
    QImage image;
  } cases[] = {
      {"RGBA", sample(QImage::Format_ARGB32)},
      {"RGB", sample(QImage::Format_RGB32)},
      {"palette with transparency", sample(QImage::Format_Indexed8)},
      {"grey", sample(QImage::Format_Grayscale8)},
      {"grey, 16 bits", sample(QImage::Format_Grayscale16)},
      {"RGBA, 16 bits", sample(QImage::Format_RGBA64)},
  };
  for (const auto& c : cases) {
    const QByteArray bytes = pngBytes(c.image);
    const QImage decoded = PngPicture::decode(bytes);
    ASSERT_FALSE(decoded.isNull()) << c.kind;
    EXPECT_EQ(decoded.size(), c.image.size()) << c.kind;
    EXPECT_EQ(decoded.format() == QImage::Format_Indexed8, c.image.format() == QImage::Format_Indexed8) << c.kind;
    const QImage readByQt = QImage::fromData(bytes, "PNG");
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_ARGB32), readByQt.convertToFormat(QImage::Format_ARGB32)) << c.kind;
  }
}

TEST(PngPicture, GivesNothingForBytesThatAreNoWholePng) {
  const QByteArray png = pngBytes(sample(QImage::Format_ARGB32));
  for (const QByteArray& bytes : {QByteArray(), QByteArray("GIF89a not a png"), png.left(png.size() / 2), png.left(8)})
    EXPECT_TRUE(PngPicture::decode(bytes).isNull()) << bytes.size() << " bytes";
}

}  // namespace PngPictureTest
