#include "Platform/UI/Font.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

namespace FontFilesReadNotMappedTest {

const char* const kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The font files this process has mapped.
QStringList mappedFontFiles() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(maps unreadable)")};
  QStringList files;
  const QRegularExpression fontFile(QStringLiteral("\\S+\\.(ttf|ttc|otf)$"));
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const QRegularExpressionMatch match = fontFile.match(QString::fromUtf8(line.trimmed()));
    if (match.hasMatch()) files << match.captured(0);
  }
  return files;
}

int inkedPixels(const QImage& image) {
  int inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) inked += qGray(image.pixel(x, y)) < 128;
  return inked;
}

TEST(FontFiles, TextIsDrawnWithoutMappingAnyFontFile) {
  QImage image(240, 60, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  painter.setFont(Font::system(28));
  painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("星遥 Stars 粉丝"));
  painter.end();

  EXPECT_GT(inkedPixels(image), 200);
  EXPECT_EQ(mappedFontFiles(), QStringList());
}

TEST(FontFiles, FreeTypeOpensAFaceFromItsFileOrSaysWhyNot) {
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);

  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(library, kCjkFont, 0, &face), 0);
  EXPECT_GT(face->num_glyphs, 20000);
  EXPECT_GT(face->num_faces, 1);  // a collection: the index picks the face
  ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, 32), 0);
  ASSERT_EQ(FT_Load_Char(face, U'星', FT_LOAD_RENDER), 0);
  EXPECT_GT(face->glyph->bitmap.width, 10u);
  EXPECT_EQ(FT_Done_Face(face), 0);

  face = nullptr;
  EXPECT_EQ(FT_New_Face(library, "/no/such/font.ttf", 0, &face), FT_Err_Cannot_Open_Resource);
  EXPECT_NE(FT_New_Face(library, kCjkFont, 7, &face), 0);  // no such face in the collection
  EXPECT_EQ(face, nullptr);
  EXPECT_EQ(mappedFontFiles(), QStringList());
  FT_Done_FreeType(library);
}

}  // namespace FontFilesReadNotMappedTest
