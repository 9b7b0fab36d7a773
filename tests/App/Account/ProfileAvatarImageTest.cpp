// A picked photo becomes the profile picture: the centred square, a 1024-pixel JPEG of it for the
// upload, and the round picture shown while it uploads.

#include "App/Account/ProfileAvatarImage.h"
#include "Platform/Device/PhotoAsset.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

namespace {

// A picture whose centred square is red and whose two cut-off ends are blue.
QImage photo(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::blue);
  const int side = qMin(size.width(), size.height());
  const QRect square((size.width() - side) / 2, (size.height() - side) / 2, side, side);
  for (int y = square.top(); y <= square.bottom(); ++y)
    for (int x = square.left(); x <= square.right(); ++x) image.setPixel(x, y, qRgb(255, 0, 0));
  return image;
}

struct SizeCase {
  const char* name;
  QSize photo;
};

class ProfileAvatarSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(ProfileAvatarSizes, EveryPhotoBecomesA1024SquareJpeg) {
  QTemporaryDir folder;
  const ProfileAvatarImage avatar = ProfileAvatarImage::prepare(photo(GetParam().photo), 2, folder.path());
  ASSERT_TRUE(avatar.isValid()) << avatar.errorMessage().toStdString();

  // The square is 100 points at the screen's scale, cut from the middle: no blue end survives.
  EXPECT_EQ(avatar.square().size(), QSize(200, 200));
  EXPECT_EQ(avatar.square().deviceIndependentSize(), QSizeF(100, 100));
  for (QPoint p : {QPoint(8, 100), QPoint(191, 100), QPoint(100, 8), QPoint(100, 191)}) {
    EXPECT_GT(qRed(avatar.square().pixel(p)), 200) << p.x() << "," << p.y();
    EXPECT_LT(qBlue(avatar.square().pixel(p)), 60) << p.x() << "," << p.y();
  }

  // The upload: "avatar.jpg", a 1024 x 1024 JPEG, scaled up from the square whatever the photo.
  EXPECT_EQ(avatar.filePath(), folder.filePath(QStringLiteral("avatar.jpg")));
  QImageReader reader(avatar.filePath());
  EXPECT_EQ(reader.format(), "jpeg");
  EXPECT_EQ(reader.size(), QSize(1024, 1024));

  // The round picture: transparent in the corners, the photo inside.
  const QImage round = avatar.roundAvatar();
  ASSERT_FALSE(round.isNull());
  EXPECT_EQ(qAlpha(round.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(round.pixel(round.width() / 2, round.height() / 2)), 255);
}

INSTANTIATE_TEST_SUITE_P(Photos, ProfileAvatarSizes,
                         testing::Values(SizeCase{"small_scaled_up", QSize(60, 40)},
                                         SizeCase{"wide", QSize(1600, 400)}, SizeCase{"tall", QSize(300, 1200)},
                                         SizeCase{"square", QSize(640, 640)}),
                         [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(ProfileAvatarImage, ANewPickReplacesTheEarlierFile) {
  QTemporaryDir folder;
  ASSERT_TRUE(ProfileAvatarImage::prepare(photo(QSize(300, 300)), 2, folder.path()).isValid());
  const ProfileAvatarImage second = ProfileAvatarImage::prepare(photo(QSize(500, 200)), 2, folder.path());
  ASSERT_TRUE(second.isValid());
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("avatar.jpg")});
}

TEST(ProfileAvatarImage, APictureThatCannotBeReadOrWrittenIsAnErrorWithoutAFile) {
  QTemporaryDir folder;
  const ProfileAvatarImage unreadable = ProfileAvatarImage::prepare(QImage(), 2, folder.path());
  EXPECT_FALSE(unreadable.isValid());
  EXPECT_FALSE(unreadable.errorMessage().isEmpty());
  EXPECT_TRUE(unreadable.filePath().isEmpty());
  EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("avatar.jpg"))));

  // The folder is taken by a file: nothing can be written there.
  const QString blocked = folder.filePath(QStringLiteral("blocked"));
  QFile file(blocked);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const ProfileAvatarImage unwritable = ProfileAvatarImage::prepare(photo(QSize(100, 100)), 2, blocked);
  EXPECT_FALSE(unwritable.isValid());
  EXPECT_TRUE(unwritable.filePath().isEmpty());
}

TEST(ProfileAvatarImage, ALibraryPhotoThatIsNoPictureIsAnError) {
  QTemporaryDir folder;
  const QString damaged = folder.filePath(QStringLiteral("IMG_1.jpg"));
  QFile file(damaged);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  file.close();
  const ProfileAvatarImage avatar = ProfileAvatarImage::prepare(PhotoAsset(damaged), 2, folder.path());
  EXPECT_FALSE(avatar.isValid());
}

}  // namespace
