#include "Platform/Device/SavedPhotosAlbum.h"
#include "Platform/Runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <cerrno>

namespace {

const QDateTime kNoon(QDate(2026, 12, 12), QTime(12, 30, 5));

QImage picture(QColor colour, bool transparent = false) {
  QImage image(16, 8, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

struct Saved {
  bool called = false;
  QString path;
  DeviceError error;
};

class SavedPhotosAlbumTest : public ::testing::Test {
 protected:
  Saved save(const SavedPhotosAlbum& album, const QImage& image) {
    Saved saved;
    album.saveImage(image, [&saved](const QString& path, const DeviceError& error) {
      saved = {true, path, error};
    });
    EXPECT_FALSE(saved.called) << "the completion comes after the current turn";
    clock.runPending();
    EXPECT_TRUE(saved.called);
    return saved;
  }

  QTemporaryDir dir;
  ScopedVirtualScheduler clock{kNoon};
};

TEST_F(SavedPhotosAlbumTest, EverySaveGetsAFileOfItsOwnInTheAppsFolder) {
  const SavedPhotosAlbum album(dir.filePath("pictures/starfan"));
  const Saved first = save(album, picture(Qt::red));
  const Saved second = save(album, picture(Qt::green));
  const Saved third = save(album, picture(Qt::blue, true));
  clock.advance(1000);
  const Saved nextSecond = save(album, picture(Qt::red));

  const QString folder = dir.filePath("pictures/starfan/");
  EXPECT_EQ(first.path, folder + "IMG_20261212_123005.jpg");
  EXPECT_EQ(second.path, folder + "IMG_20261212_123005_2.jpg");
  EXPECT_EQ(third.path, folder + "IMG_20261212_123005.png") << "transparency keeps to PNG";
  EXPECT_EQ(nextSecond.path, folder + "IMG_20261212_123006.jpg");
  for (const Saved* saved : {&first, &second, &third, &nextSecond}) {
    EXPECT_FALSE(saved->error.isError()) << saved->error.description.toStdString();
  }
  const QImage green = QImageReader(second.path).read();
  ASSERT_EQ(green.size(), QSize(16, 8));
  EXPECT_GT(qGreen(green.pixel(8, 4)), 200) << "the second file holds the second picture";
  EXPECT_EQ(QImageReader(third.path).read().pixelColor(3, 3), QColor(Qt::blue));
}

TEST_F(SavedPhotosAlbumTest, ANameTakenByAnotherFileIsNeverOverwritten) {
  QDir().mkpath(dir.filePath("album"));
  QFile other(dir.filePath("album/IMG_20261212_123005.jpg"));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("not ours");
  other.close();

  const Saved saved = save(SavedPhotosAlbum(dir.filePath("album")), picture(Qt::red));
  EXPECT_EQ(QFileInfo(saved.path).fileName(), "IMG_20261212_123005_2.jpg");
  ASSERT_TRUE(other.open(QIODevice::ReadOnly));
  EXPECT_EQ(other.readAll(), "not ours");
}

TEST_F(SavedPhotosAlbumTest, FailuresReportTheSystemsErrorAndWriteNothing) {
  // A file where the album's parent folder should be: no user, root included, can make the folder.
  QFile blocker(dir.filePath("blocked"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  struct Case {
    const char* name;
    QString folder;
    QImage image;
    int code;
  };
  for (const Case& c : {Case{"folder cannot be made", dir.filePath("blocked/starfan"), picture(Qt::red), ENOTDIR},
                        Case{"no picture", dir.filePath("empty"), QImage(), EINVAL}}) {
    SCOPED_TRACE(c.name);
    const Saved saved = save(SavedPhotosAlbum(c.folder), c.image);
    EXPECT_TRUE(saved.path.isEmpty());
    EXPECT_EQ(saved.error.code, c.code);
    EXPECT_FALSE(saved.error.description.isEmpty());
  }
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("empty"))) << "nothing is made for an empty picture";
}

TEST_F(SavedPhotosAlbumTest, TheDefaultAlbumIsTheAppsFolderInThePicturesFolder) {
  const QByteArray before = qgetenv("XDG_PICTURES_DIR");
  qputenv("XDG_PICTURES_DIR", dir.filePath("Pictures").toUtf8());
  EXPECT_EQ(SavedPhotosAlbum().folder(), dir.filePath("Pictures/starfan"));
  qputenv("XDG_PICTURES_DIR", before);
}

}  // namespace
