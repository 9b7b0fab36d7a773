#include "Platform/Device/PhotoLibrary.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cerrno>

#include <unistd.h>

namespace {

const QDateTime kBase = QDateTime::fromSecsSinceEpoch(1700000000);

class PhotoFolder {
 public:
  PhotoFolder() { EXPECT_TRUE(dir_.isValid()); }
  QString path(const QString& name) const { return dir_.filePath(name); }

  // A real picture file modified `secondsAfterBase` seconds after kBase.
  QString picture(const QString& name, int secondsAfterBase, const char* format = "png") {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    return write(name, [&](const QString& file) { return image.save(file, format); }, secondsAfterBase);
  }
  QString file(const QString& name, const QByteArray& content, int secondsAfterBase = 0) {
    return write(name, [&](const QString& path) {
      QFile f(path);
      return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
    }, secondsAfterBase);
  }

 private:
  template <typename Writer>
  QString write(const QString& name, Writer writer, int secondsAfterBase) {
    const QString file = path(name);
    QDir().mkpath(QFileInfo(file).absolutePath());
    EXPECT_TRUE(writer(file)) << name.toStdString();
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadWrite) &&
                f.setFileTime(kBase.addSecs(secondsAfterBase), QFileDevice::FileModificationTime));
    return QFileInfo(file).absoluteFilePath();
  }

  QTemporaryDir dir_;
};

QStringList paths(const QList<PhotoAsset>& photos) {
  QStringList out;
  for (const PhotoAsset& photo : photos) out << photo.filePath();
  return out;
}

TEST(PhotoLibrary, ListsOnlyReadablePicturesBelowTheFolderNewestFirst) {
  PhotoFolder folder;
  const QString oldest = folder.picture("b.png", 1);
  const QString nested = folder.picture("trip/c.jpg", 2, "jpeg");
  const QString middle = folder.picture("a.jpg", 3, "jpeg");
  const QString newest = folder.picture("trip/day2/d.bmp", 4, "bmp");
  // Same time as `middle`: ties fall back to the path, in reverse.
  const QString sameTime = folder.picture("a2.png", 3);

  folder.file("clip.mp4", QByteArray("\x00\x00\x00\x18" "ftypmp42", 12), 9);
  folder.file("notes.txt", "not a picture", 9);
  folder.file("fake.jpg", "text with a picture's name", 9);
  folder.picture(".hidden.png", 9);
  folder.picture(".thumbnails/e.png", 9);
  ASSERT_TRUE(QFile::link(folder.path("missing.png"), folder.path("dangling.png")));
  ASSERT_TRUE(QFile::link(folder.path("trip"), folder.path("trip/loop")));  // a cycle, not followed
  if (geteuid() != 0) {  // permissions do not stop root
    const QString locked = folder.picture("locked.png", 9);
    QFile::setPermissions(locked, QFileDevice::Permissions());
    folder.picture("closed/f.png", 9);
    QFile::setPermissions(folder.path("closed"), QFileDevice::Permissions());
  }

  const auto listing = PhotoLibrary(folder.path("")).photosNewestFirst();
  EXPECT_EQ(listing.errorCode, 0);
  EXPECT_EQ(paths(listing.photos), (QStringList{newest, sameTime, middle, nested, oldest}));
  EXPECT_EQ(listing.photos.first().modificationDate(), kBase.addSecs(4));
}

TEST(PhotoLibrary, AFolderThatCannotBeReadGivesAnErrorAndNoPhotos) {
  PhotoFolder folder;
  folder.file("plain-file", "x");
  struct Case { const char* name; int errorCode; };
  for (const Case& c : {Case{"does-not-exist", ENOENT}, Case{"plain-file", ENOTDIR}}) {
    SCOPED_TRACE(c.name);
    const auto listing = PhotoLibrary(folder.path(c.name)).photosNewestFirst();
    EXPECT_TRUE(listing.photos.isEmpty());
    EXPECT_EQ(listing.errorCode, c.errorCode);
    EXPECT_TRUE(listing.error.contains(c.name));
  }
  const auto empty = PhotoLibrary(folder.path("")).photosNewestFirst();
  EXPECT_TRUE(empty.photos.isEmpty());
  EXPECT_EQ(empty.errorCode, 0) << "a library without photos is no error";
}

TEST(PhotoLibrary, FollowsTheConfiguredFolderEachTimeWhenNoneIsGiven) {
  PhotoFolder first, second;
  const QString inFirst = first.picture("one.png", 1);
  const QString inSecond = second.picture("two.png", 1);
  PhotoLibrary library;
  qputenv("STARFAN_PHOTO_LIBRARY", first.path("").toUtf8());
  EXPECT_EQ(paths(library.photosNewestFirst().photos), QStringList{inFirst});
  qputenv("STARFAN_PHOTO_LIBRARY", second.path("").toUtf8());
  EXPECT_EQ(paths(library.photosNewestFirst().photos), QStringList{inSecond});
  qunsetenv("STARFAN_PHOTO_LIBRARY");
  EXPECT_EQ(PhotoLibrary::defaultFolder(), qEnvironmentVariable("XDG_PICTURES_DIR"));
}

TEST(PhotoAsset, DecodesShrunkToTheLongestSideWithoutEnlarging) {
  PhotoFolder folder;
  QImage wide(400, 300, QImage::Format_RGB32);
  wide.fill(Qt::blue);
  ASSERT_TRUE(wide.save(folder.path("wide.jpg"), "jpeg"));
  const PhotoAsset asset(folder.path("wide.jpg"));
  struct Case { int maxSide; QSize expected; };
  for (const Case& c : {Case{0, {400, 300}}, Case{100, {100, 75}}, Case{400, {400, 300}}, Case{1000, {400, 300}}}) {
    EXPECT_EQ(asset.image(c.maxSide).size(), c.expected) << c.maxSide;
  }
  EXPECT_TRUE(PhotoAsset(folder.path("none.jpg")).image().isNull());
  EXPECT_EQ(asset, PhotoAsset(folder.path("./wide.jpg"))) << "one file, one asset";
}

}  // namespace
