#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "CoreLib/Models/Album.h"
#include "CoreLib/Models/Base/ModelArchive.h"

namespace CompactTextFieldTest {

// A picture's addresses are compact texts and its size a plain one: given the same JSON value, both
// must come out the same, from the answer, from the archive and in the description.
TEST(CompactTextField, ReadsArchivesAndDescribesAsATextFieldDoes) {
  const char* const values[] = {"null", "\"\"", "\"http://127.0.0.1/p/1_0_s.jpg\"", "\"图片/星遥 1.jpg\"", "7", "true",
                                "[\"x\"]"};
  for (const char* value : values) {
    const QByteArray json = QByteArray("{\"smallImageUrl\": ") + value + ", \"size\": " + value + "}";
    const auto album = makeModel<Album>(QJsonDocument::fromJson(json).object());
    ASSERT_NE(album, nullptr) << value;
    EXPECT_EQ(album->smallImageUrl(), album->size()) << value;
    EXPECT_EQ(album->smallImageUrl().isNull(), album->size().isNull()) << value;

    const auto restored = ModelArchive::unarchiveObject<Album>(ModelArchive::archivedData(album));
    ASSERT_NE(restored, nullptr) << value;
    EXPECT_EQ(restored->smallImageUrl(), album->size()) << value;
    EXPECT_EQ(restored->smallImageUrl().isNull(), album->size().isNull()) << value;

    // "[name  =  value]" for each field.
    const QString described = album->description();
    const auto shown = [&](const char* name) {
      const QRegularExpression field(QStringLiteral("\\[%1  =  ([^\\]]*)\\]").arg(QLatin1String(name)));
      return field.match(described).captured(1);
    };
    EXPECT_EQ(shown("smallImageUrl"), shown("size")) << qPrintable(described);
    EXPECT_TRUE(described.contains(QStringLiteral("[smallImageUrl  =  "))) << qPrintable(described);
  }
}

TEST(CompactTextField, SettersKeepNullEmptyAndTextApart) {
  Album album;
  album.setLargeImageUrl(QString());
  EXPECT_TRUE(album.largeImageUrl().isNull());
  album.setLargeImageUrl(QStringLiteral(""));
  EXPECT_FALSE(album.largeImageUrl().isNull());
  EXPECT_TRUE(album.largeImageUrl().isEmpty());
  album.setLargeImageUrl(QStringLiteral("星.jpg"));
  EXPECT_EQ(album.largeImageUrl(), QStringLiteral("星.jpg"));
}

}  // namespace CompactTextFieldTest
