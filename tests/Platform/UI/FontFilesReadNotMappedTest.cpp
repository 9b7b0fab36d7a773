#include "Platform/UI/Font.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <vector>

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

// What a face read through the file gives, glyph by glyph, against the same face opened on the
// file's bytes in memory: every read of the stream lands on the bytes FreeType asked for. Glyphs
// from all over the CJK range (their outlines lie all over the file) and the second face of the
// collection, which starts elsewhere in the file.
TEST(FontFiles, AFaceReadThroughTheFileMatchesTheFaceInMemory) {
  QFile file(QString::fromLatin1(kCjkFont));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);

  std::vector<char32_t> characters = {U'A', U'g', U'0', U'？', U'，'};
  for (char32_t c = 0x4E00; c < 0x9FA5; c += 211) characters.push_back(c);
  for (FT_Long index : {0, 1}) {
    FT_Face read = nullptr, inMemory = nullptr;
    ASSERT_EQ(FT_New_Face(library, kCjkFont, index, &read), 0);
    const auto* fileBytes = reinterpret_cast<const FT_Byte*>(bytes.constData());
    ASSERT_EQ(FT_New_Memory_Face(library, fileBytes, FT_Long(bytes.size()), index, &inMemory), 0);
    EXPECT_EQ(read->num_glyphs, inMemory->num_glyphs);
    ASSERT_EQ(FT_Set_Pixel_Sizes(read, 0, 24), 0);
    ASSERT_EQ(FT_Set_Pixel_Sizes(inMemory, 0, 24), 0);
    for (char32_t c : characters) {
      SCOPED_TRACE(testing::Message() << "face " << index << ", U+" << std::hex << unsigned(c));
      ASSERT_EQ(FT_Load_Char(read, c, FT_LOAD_RENDER), 0);
      ASSERT_EQ(FT_Load_Char(inMemory, c, FT_LOAD_RENDER), 0);
      EXPECT_EQ(read->glyph->advance.x, inMemory->glyph->advance.x);
      const FT_Bitmap& a = read->glyph->bitmap;
      const FT_Bitmap& b = inMemory->glyph->bitmap;
      ASSERT_EQ(a.rows, b.rows);
      ASSERT_EQ(a.pitch, b.pitch);
      EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(a.buffer), int(a.rows) * a.pitch),
                QByteArray(reinterpret_cast<const char*>(b.buffer), int(b.rows) * b.pitch));
    }
    FT_Done_Face(read);
    FT_Done_Face(inMemory);
  }
  FT_Done_FreeType(library);
}

}  // namespace FontFilesReadNotMappedTest
