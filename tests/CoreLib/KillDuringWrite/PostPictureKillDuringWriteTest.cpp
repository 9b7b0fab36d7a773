// The picture a post is uploaded as (PostsImageFile, the post submitter's and the Weibo mirror's
// JPEG), written over an earlier one by a writer killed just before each of the write's file calls
// or after its commit (SharedMemoryWriter, FileCommitCalls): the file is the old picture or the new
// one, whole, and nothing is left beside it. KILL_TEST_ARCHIVE_KILLS (200) kills, KILL_TEST_SEED repeats a run.

#include "FileCommitCalls.h"
#include "SharedMemoryWriter.h"

#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"
#include "CoreLib/Services/Storage/SaveFileLeftovers.h"
#include "CoreLib/Services/Submission/PostsImageFile.h"
#include "Platform/Device/PhotoAsset.h"
#include "support/ScopedFreshAppFolders/ScopedFreshAppFolders.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>

namespace PostPictureKill {

// A colour per generation, far from the next one's, so a picture tells which write it came from.
QColor colourOf(qint64 generation) { return QColor::fromHsv(int(generation * 67 % 360), 255, 230); }

// The photo of generation `generation`, as the picker gives it: a file of the user's.
PhotoAsset photoOf(const QTemporaryDir& photos, qint64 generation) {
  const QString path = photos.filePath(QStringLiteral("photo-%1.png").arg(generation));
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(colourOf(generation));
  image.save(path);
  return PhotoAsset(path);
}

// Whether the file is a whole JPEG of generation `generation`'s colour (within what JPEG changes).
bool isPictureOf(const QString& path, qint64 generation) {
  const QImage picture(path);
  if (picture.isNull() || picture.size() != QSize(64, 48)) return false;
  const QColor want = colourOf(generation);
  for (const QPoint& at : {QPoint(0, 0), QPoint(32, 24), QPoint(63, 47)}) {
    const QColor got = picture.pixelColor(at);
    if (std::abs(got.red() - want.red()) > 12 || std::abs(got.green() - want.green()) > 12 ||
        std::abs(got.blue() - want.blue()) > 12)
      return false;
  }
  return true;
}

}  // namespace PostPictureKill

TEST(KillDuringWrite, PostPictureIsOldOrNewAfterKillsInItsWrite) {
  using namespace PostPictureKill;
  const int kills = SharedMemoryWriter::killsPerKind();
  const unsigned seed = SharedMemoryWriter::killSeed();
  SCOPED_TRACE("KILL_TEST_SEED=" + std::to_string(seed));
  std::mt19937 random(seed);
  const ScopedFreshAppFolders folders;  // only this test's picture in the folder it checks
  const SharedMemoryWriter::UncheckedLeaks unchecked;
  QTemporaryDir photos;
  ASSERT_TRUE(photos.isValid());
  // Where the submitter keeps the pictures it uploads; one name, written again and again.
  const QString folder = LocalCacheDataPathConstant::postsImageTmpCachePath();
  const QString path = QDir(folder).filePath(QStringLiteral("0123456789abcdef0123456789abcdef.jpg"));

  // Generation 0 on disk, and the calls of one whole write: the last is its commit.
  ASSERT_EQ(PostsImageFile::writeCompressedImage(photoOf(photos, 0), path), PostsImageFile::Result::Written);
  const PhotoAsset first = photoOf(photos, 1);
  FileCommitCalls::startCounting();
  ASSERT_EQ(PostsImageFile::writeCompressedImage(first, path), PostsImageFile::Result::Written);
  const long calls = FileCommitCalls::counted();
  FileCommitCalls::stopCounting();
  ASSERT_EQ(FileCommitCalls::renames().size(), size_t(1)) << "the picture is committed by one rename";
  ASSERT_TRUE(isPictureOf(path, 1));

  qint64 onDisk = 1;
  int newPictures = 0;
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill + 1));
    const qint64 underWay = onDisk + 1;
    const PhotoAsset photo = photoOf(photos, underWay);
    // Before any of the write's calls, or (`calls`) after its commit.
    const long killAt = std::uniform_int_distribution<long>(0, calls)(random);
    const bool died = SharedMemoryWriter::runKilledBeforeCall([&] { PostsImageFile::writeCompressedImage(photo, path); }, killAt);
    ASSERT_EQ(died, killAt < calls);
    const bool isOld = isPictureOf(path, onDisk);
    ASSERT_TRUE(isOld || isPictureOf(path, underWay)) << "the picture is neither the old one nor the new one, whole";
    if (!isOld) {
      onDisk = underWay;
      ++newPictures;
    }
    SaveFileLeftovers::removeAppLeftovers();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
    QFile::remove(photo.filePath());
    if (HasFailure()) break;
  }
  std::printf("%d kills in a write of %ld file calls, %d left the new picture\n", kills, calls, newPictures);
}
